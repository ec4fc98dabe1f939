#!/usr/bin/env python3
"""Where the keyboard is after the pointer and the info window, in headless
Chromium with trusted input events, beyond the behaviour table's rows: the
info window gives it back, caret and all, to the control that had it, also
to the decimals box, and keeps its links out of Shift+Tab's order; a press
in the grade input released outside it is forgotten.

Usage: keyboard_e2e.py --site=SITE_DIR   (Debian's /usr/bin/python3)
"""

import browser
from browser import Keys, focused_id, selection, settle, until, value_of
from selenium.webdriver.common.action_chains import ActionChains

SITE = browser.site_from_arguments()


def type_keys(driver, *keys):
    ActionChains(driver).send_keys(*keys).perform()
    settle(driver)


def shift_tab(driver):
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    settle(driver)


BUTTONS = {"left": 1, "right": 2, "middle": 4}


def pointer(driver, kind, x, y, button="left"):
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": kind, "x": x, "y": y, "button": button if kind != "mouseMoved" else "none",
        "buttons": BUTTONS[button] if kind == "mousePressed" else 0, "clickCount": 1})


def click_at(driver, point, button="left"):
    x, y = point
    pointer(driver, "mouseMoved", x, y)
    pointer(driver, "mousePressed", x, y, button)
    pointer(driver, "mouseReleased", x, y, button)
    settle(driver)


def middle_of(driver, element_id):
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2]", element_id)


# A point of the main window's client area that no control, label or frame
# covers.
BACKGROUND = """
const client = document.querySelector('#Form1 .client'), r = client.getBoundingClientRect();
for (let y = r.top + 2; y < r.bottom; y += 2)
  for (let x = r.left + 2; x < r.right; x += 2)
    if (document.elementFromPoint(x, y) === client) return [x, y];
return null"""

def info_window(report, driver, server):
    browser.open_page(driver, server.url)
    type_keys(driver, "1", "2", Keys.ARROW_LEFT)
    driver.find_element(browser.By.ID, "SpeedButton1").click()
    settle(driver)
    # (Tab between the note and OK is a row of the behaviour table; Shift+Tab
    # is not.)
    click_at(driver, middle_of(driver, "AboutBox-Memo1"))
    order = []
    for _ in range(2):
        shift_tab(driver)
        order.append(focused_id(driver))
    report.check("Shift+Tab goes round the note and OK, past the two links",
                 ["AboutBox-OKButton", "AboutBox-Memo1"], order)
    click_at(driver, middle_of(driver, "AboutBox-OKButton"))
    until(driver, lambda d: d.execute_script("return AboutBox.hidden"), "the info window hidden")
    report.check("after OK the keyboard is back in the grade input, caret where it was",
                 ["Edit1", (1, 1)], [focused_id(driver), selection(driver, "Edit1")])
    type_keys(driver, "3")
    report.check("the next digit goes in at the caret", "132", value_of(driver, "Edit1"))
    # The info window brought up by its key, the keyboard then tabbed to the
    # decimals box, from there into the note, and the window left with
    # Enter on OK.
    type_keys(driver, Keys.F1)
    until(driver, lambda d: d.execute_script("return !AboutBox.hidden"), "the info window shown")
    type_keys(driver, Keys.TAB, Keys.TAB, Keys.TAB)
    click_at(driver, middle_of(driver, "AboutBox-Memo1"))
    type_keys(driver, Keys.TAB, Keys.ENTER)
    report.check("Enter on OK hides it and gives the keyboard back to the decimals box",
                 [True, "dezimal"], [driver.execute_script("return AboutBox.hidden"), focused_id(driver)])


def grade_input_entry(report, driver, server):
    browser.open_page(driver, server.url)
    type_keys(driver, "1", "2", "2")
    # (A left and a right click into it are rows of the behaviour table.)
    # Pressed in the field, released on the window's background.
    type_keys(driver, Keys.TAB)
    x, y = middle_of(driver, "Edit1")
    pointer(driver, "mouseMoved", x, y)
    pointer(driver, "mousePressed", x, y)
    bx, by = driver.execute_script(BACKGROUND)
    pointer(driver, "mouseMoved", bx, by)
    pointer(driver, "mouseReleased", bx, by)
    settle(driver)
    type_keys(driver, Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB)
    report.check("after a press released outside the field, Tab into it selects all it holds",
                 ["Edit1", (0, 3)], [focused_id(driver), selection(driver, "Edit1")])


def body(report):
    with browser.session(SITE) as (server, driver):
        browser.run_parts(report, driver, server, (info_window, grade_input_entry))


browser.Report().run(body)
