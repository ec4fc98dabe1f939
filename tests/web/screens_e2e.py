#!/usr/bin/env python3
"""The browser version at the screens pupils and teachers meet it on, each
emulated by headless Chromium: a phone (412 x 915, touch), a tablet
(820 x 1180, touch, upright and turned) and a Chromebook (1366 x 768, mouse).
At each: the window scaled as a whole to the screen, the touch areas of the
controls measured from the page, the first tap into the grade input, a long
press for a hint, hover looks only with a mouse, and the accessibility engine
axe-core in each state (details shown, info window open, error box open).
A screenshot of each screen goes to SHOTS_DIR.

Usage: screens_e2e.py --site=SITE_DIR --axe=axe.min.js --shots=SHOTS_DIR
       (Debian's /usr/bin/python3)
"""

import os
import sys

import browser
from browser import Keys, constants, focused_id, selection, settle, until, value_of
from selenium.webdriver.common.action_chains import ActionChains

SITE = browser.site_from_arguments()


def argument(name):
    for arg in sys.argv[1:]:
        if arg.startswith("--%s=" % name):
            return arg.split("=", 1)[1]
    sys.exit("usage: %s --site=SITE_DIR --axe=axe.min.js --shots=SHOTS_DIR" % sys.argv[0])


AXE = argument("axe")
SHOTS = argument("shots")

# name | screen | turned | a touch screen
VIEWS = [
    ("phone", "phone", False),
    ("tablet", "tablet", False),
    ("tablet-landscape", "tablet", True),
    ("chromebook", "chromebook", False),
]

# The window as drawn at scale 1: its frame around the client area, which is
# 359 wide and 262 high with the details shown.
FRAME = """
const scale = Number(getComputedStyle(document.documentElement).getPropertyValue('--scale'));
const frame = Form1.getBoundingClientRect(), edit = Edit1.getBoundingClientRect();
return {scale, left: frame.left, top: frame.top, right: frame.right, bottom: frame.bottom,
        width: frame.width, height: frame.height, editWidth: edit.width, editHeight: edit.height,
        viewWidth: document.documentElement.clientWidth, viewHeight: document.documentElement.clientHeight};
"""

# Every control that takes a tap and its touch area, as the page lays them
# out: [control, [left, top, right, bottom]], and what a tap at the area's
# middle and near its corners reaches.
AREAS = """
const win = arguments[0] ? document.getElementById(arguments[0]) : document;
const shown = (e) => e.getClientRects().length > 0;
const controls = Array.from(win.querySelectorAll(
  '.closebox, .client button, .client .CheckBox, .client .Link, .client .LineEdit, .client .PlainText, .client .ComboBox'))
  .filter(shown);
return controls.map((control) => {
  const area = control.touchArea;
  const name = control.id;
  if (!area || !shown(area)) return [name, null, [], null];
  const r = area.getBoundingClientRect();
  const points = [[(r.left + r.right) / 2, (r.top + r.bottom) / 2], [r.left + 1, r.top + 1], [r.right - 1, r.top + 1],
                  [r.left + 1, r.bottom - 1], [r.right - 1, r.bottom - 1]];
  const missed = points.filter(([x, y]) => {
    const hit = document.elementFromPoint(x, y);
    return !(hit && (hit === area || control.contains(hit) || hit.touchArea === area));
  });
  const c = control.getBoundingClientRect();
  return [name, [r.left, r.top, r.right, r.bottom], missed, [c.left, c.top, c.right, c.bottom]];
});
"""


def axe(driver):
    """The violations axe-core finds in the page as it is now: [rule, [targets]]."""
    if not driver.execute_script("return !!window.axe"):
        with open(AXE, encoding="utf-8") as f:
            driver.execute_script(f.read())
    found = driver.execute_async_script(
        "axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',"
        " 'best-practice']}}).then(r => arguments[0](r.violations.map(v => [v.id, v.nodes.map(n => n.target.join(' '))])),"
        " e => arguments[0]([['axe failed', [String(e)]]]))")
    return found


def tap(driver, x, y, hold=None):
    """A finger on the screen at (x, y), held until hold(driver) holds if given."""
    point = [{"x": x, "y": y}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    if hold:
        hold()
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    settle(driver)


def middle(driver, element_id):
    r = driver.execute_script("const r = document.getElementById(arguments[0]).getBoundingClientRect(); "
                              "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2]", element_id)
    return r[0], r[1]


def within(report, what, value, low, high):
    if low <= value <= high:
        report.ok(what)
    else:
        report.fail(what, "%.2f is not within %.2f to %.2f" % (value, low, high))


TURNED = {"screen": None}  # the screen turned for the view being tried, if it is


def turn(driver, screen):
    browser.set_screen(driver, screen, landscape=True)
    until(driver, lambda d: d.execute_script("return innerWidth > innerHeight"), "the screen turned")
    settle(driver)


def reopen(driver):
    """The page loaded afresh, on the screen of the view (the emulated phone
    and tablet start upright at each load)."""
    browser.open_page(driver, driver.current_url)
    if TURNED["screen"]:
        turn(driver, TURNED["screen"])


def show_details(driver, shown):
    if driver.execute_script("return detailsBtn.classList.contains('flat')") != shown:
        driver.execute_script("detailsBtn.click()")
        settle(driver)


def scale(report, driver, view):
    show_details(driver, True)
    at = driver.execute_script(FRAME)
    report.check("%s: the window inside the screen with its details, a margin around it" % view, True,
                 at["left"] >= 7.5 and at["top"] >= 7.5 and at["right"] <= at["viewWidth"] - 7.5
                 and at["bottom"] <= at["viewHeight"] - 7.5)
    # As large as that allows: the margin reached on one side, or three times its size.
    spare = min(at["viewWidth"] - at["width"], at["viewHeight"] - at["height"])
    # (Borders are whole device pixels, a little less than their share.)
    report.check("%s: as large as it fits, at most three times (spare room %.1f px, scale %.3f)"
                 % (view, spare, at["scale"]), True, spare <= 16 + 3 or abs(at["scale"] - 3) < 1e-6)
    report.check("%s: scaled as a whole, not laid out anew (the input 220 x 21 at the window's scale)" % view,
                 [round(220 * at["scale"], 1), round(21 * at["scale"], 1)],
                 [round(at["editWidth"], 1), round(at["editHeight"], 1)])
    show_details(driver, False)
    compact = driver.execute_script(FRAME)
    report.check("%s: hiding the details keeps the scale and the top left corner" % view,
                 [at["scale"], at["left"], at["top"]], [compact["scale"], compact["left"], compact["top"]])
    report.check("%s: pictures drawn at the screen's pixels (pixelated) or from vector sources" % view, [],
                 driver.execute_script("return Array.from(document.images).filter(i => !i.src.endsWith('.svg') && "
                                       "getComputedStyle(i).imageRendering !== 'pixelated').map(i => i.src)"))
    return at


def touch_areas(report, driver, view, touch, at):
    show_details(driver, True)
    areas = driver.execute_script(AREAS, "Form1")
    if not touch:
        report.check("%s: a mouse, the window drawn large: every control takes clicks where it is drawn, "
                     "no farther" % view, [],
                     [name for name, box, _, drawn in areas
                      if box and max(abs(a - b) for a, b in zip(box, drawn)) > 0.5])
        return
    small = [(name, box and round(box[2] - box[0], 1), box and round(box[3] - box[1], 1)) for name, box, *_ in areas
             if not box or box[2] - box[0] < 24 - 0.05 or box[3] - box[1] < 24 - 0.05]
    report.check("%s: every control's touch area at least 24 x 24 CSS px" % view, [], small)
    areas = [area for area in areas if area[1]]
    if at["scale"] >= 2:
        report.check("%s: at this scale every touch area at least 44 x 44 CSS px" % view, [],
                     [(name, round(box[2] - box[0], 1), round(box[3] - box[1], 1)) for name, box, *_ in areas
                      if box[2] - box[0] < 44 - 0.05 or box[3] - box[1] < 44 - 0.05])
    else:
        # Where a neighbour is near, the area stops half way; elsewhere it is 44.
        big = sum(1 for _, box, *_ in areas if box[2] - box[0] >= 44 - 0.05 and box[3] - box[1] >= 44 - 0.05)
        report.check("%s: most touch areas 44 x 44 CSS px (%d of %d)" % (view, big, len(areas)), True,
                     big * 2 > len(areas))
    overlapping = [(a[0], b[0]) for i, a in enumerate(areas) for b in areas[i + 1:]
                   if a[1][0] < b[1][2] - 0.01 and b[1][0] < a[1][2] - 0.01
                   and a[1][1] < b[1][3] - 0.01 and b[1][1] < a[1][3] - 0.01]
    report.check("%s: no two touch areas overlap" % view, [], overlapping)
    report.check("%s: a tap anywhere in an area reaches its control" % view, [],
                 [(name, missed) for name, _, missed, *_ in areas if missed])
    # The decimals list's rows.
    x, y = driver.execute_script("const r = document.querySelector('#dezimal-box .drop').getBoundingClientRect(); "
                                 "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2]")
    tap(driver, x, y)
    rows = driver.execute_script("return Array.from(document.querySelectorAll('#dezimal-list li'))"
                                 ".map(li => li.getBoundingClientRect()).map(r => [r.top, r.bottom, r.height])")
    report.check("%s: the decimals list drops down by a tap, its nine rows at least 44 CSS px high, "
                 "one below the other, all on the screen" % view, [9, [], [], True],
                 [len(rows), [r for r in rows if r[2] < 44 - 0.05],
                  [i for i in range(1, len(rows)) if rows[i][0] < rows[i - 1][1] - 0.01],
                  bool(rows) and rows[0][0] >= 0 and rows[-1][1] <= at["viewHeight"]])
    x, y = driver.execute_script("const r = document.getElementById('dezimal-item3').getBoundingClientRect(); "
                                 "return [(r.left + r.right) / 2, r.bottom - 2]")
    tap(driver, x, y)
    report.check("%s: a tap at a row's lower edge chooses that row" % view, "4", value_of(driver, "dezimal"))


def first_tap(report, driver, view):
    reopen(driver)
    report.check("%s: the grade input and the decimals field offer the on-screen keyboard's digits" % view,
                 ["numeric", "numeric"],
                 driver.execute_script("return [Edit1.inputMode, dezimal.inputMode]"))
    # A real tap into the focused field places the caret where the finger
    # is; the emulated one does not, so the caret is put there first.
    driver.execute_script("Edit1.setSelectionRange(10, 10)")
    tap(driver, *middle(driver, "Edit1"))
    report.check("%s: the first tap into the start text selects it whole" % view,
                 ["Edit1", (0, len(constants.START_TEXT))], [focused_id(driver), selection(driver, "Edit1")])
    ActionChains(driver).send_keys("2").perform()
    settle(driver)
    report.check("%s: so the first digit replaces it, no error box" % view, ["2", False],
                 [value_of(driver, "Edit1"), driver.execute_script("return errorBox.open")])
    driver.execute_script("Edit1.setSelectionRange(0, 0)")
    tap(driver, *middle(driver, "Edit1"))
    report.check("%s: a later tap leaves the caret where the tap put it" % view, (0, 0), selection(driver, "Edit1"))


HINT = "const r = hint.getBoundingClientRect(); return hint.hidden ? null : [hint.textContent, r.left, r.top, r.width]"


def long_press(report, driver, view, at):
    reopen(driver)
    ActionChains(driver).send_keys("1", "2").perform()
    settle(driver)
    for button, text in (("BitBtn2", "Eingaben löschen"), ("BitBtn1", "Beenden")):
        x, y = middle(driver, button)
        seen = []
        tap(driver, x, y, hold=lambda: seen.append(until(driver, lambda d: d.execute_script(HINT),
                                                          "the hint of " + button)))
        shown = seen[0]
        report.check("%s: a long press on %s shows its hint" % (view, button), text, shown[0])
        # Where the screen ends, the hint moves left to stay on it.
        left = min(x, at["viewWidth"] - shown[3])
        within(report, "%s: the hint at the finger, as the tool tip at the pointer (left)" % view, shown[1], left - 1,
               left + 1)
        within(report, "%s: below it (top)" % view, shown[2], y + 20 * at["scale"] - 1, y + 20 * at["scale"] + 1)
        report.check("%s: and presses nothing: the grades are still there, the program runs" % view, ["12", False],
                     [value_of(driver, "Edit1"), driver.execute_script("return Form1.hidden")])
        until(driver, lambda d: d.execute_script(HINT) is None, "the hint gone after its time")
    x, y = middle(driver, "BitBtn2")
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove",
                                                        "touchPoints": [{"x": x, "y": at["bottom"] + 40}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    settle(driver)
    report.check("%s: a finger let go outside the clear button presses nothing" % view, "12",
                 value_of(driver, "Edit1"))
    tap(driver, x, y)
    report.check("%s: a short tap on it clears" % view, "", value_of(driver, "Edit1"))
    # The details button, tapped in its touch area beside its drawing where
    # the area reaches out: no hover look sticks to it after the finger has gone.
    x, y = driver.execute_script("""
        const b = detailsBtn.getBoundingClientRect(), a = detailsBtn.touchArea.getBoundingClientRect();
        const x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        return a.bottom > b.bottom + 2 ? [x, (a.bottom + b.bottom) / 2] : a.top < b.top - 2 ? [x, (a.top + b.top) / 2]
          : a.right > b.right + 2 ? [(a.right + b.right) / 2, y] : [x, y]""")
    tap(driver, x, y)
    report.check("%s: a tap on the details button's touch area shows the details; flat, without a hover look"
                 % view, [True, "rgba(0, 0, 0, 0)"],
                 driver.execute_script("return [detailsBtn.classList.contains('flat'), "
                                       "getComputedStyle(detailsBtn).borderTopColor]"))


def hover(report, driver, view):
    reopen(driver)
    show_details(driver, True)
    ActionChains(driver).move_to_element(driver.find_element(browser.By.ID, "detailsBtn")).perform()
    settle(driver)
    report.check("%s: with a mouse, the flat details button is raised while the pointer is over it" % view, True,
                 driver.execute_script("return getComputedStyle(detailsBtn).borderTopColor !== 'rgba(0, 0, 0, 0)'"))
    ActionChains(driver).move_by_offset(0, 200).perform()


def accessibility(report, driver, view):
    reopen(driver)
    report.check("%s: axe-core finds no violation at the start" % view, [], axe(driver))
    show_details(driver, True)
    report.check("%s: none with the details shown" % view, [], axe(driver))
    driver.execute_script("SpeedButton1.click()")
    settle(driver)
    report.check("%s: none with the info window open" % view, [True, []],
                 [driver.execute_script("return !AboutBox.hidden"), axe(driver)])
    areas = driver.execute_script(AREAS, "AboutBox")
    if driver.execute_script("return matchMedia('(pointer: coarse)').matches"):
        report.check("%s: the info window's touch areas at least 24 x 24, clear of each other's" % view, [],
                     [(name, box and round(box[2] - box[0], 1), box and round(box[3] - box[1], 1), missed)
                      for name, box, missed, *_ in areas
                      if not box or box[2] - box[0] < 24 - 0.05 or box[3] - box[1] < 24 - 0.05 or missed])
    driver.execute_script("document.getElementById('AboutBox-OKButton').click()")
    driver.execute_script("Edit1.focus(); Edit1.setSelectionRange(Edit1.value.length, Edit1.value.length)")
    ActionChains(driver).send_keys("2").perform()
    until(driver, lambda d: d.execute_script("return errorBox.open"), "the error box")
    report.check("%s: none with the error box open" % view, [], axe(driver))
    if driver.execute_script("return matchMedia('(pointer: coarse)').matches"):
        areas = driver.execute_script(AREAS, "errorBox")
        report.check("%s: the error box's OK has a touch area of 44 x 44" % view, [],
                     [name for name, box, missed, *_ in areas
                      if not box or box[2] - box[0] < 44 - 0.05 or box[3] - box[1] < 44 - 0.05 or missed])
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    until(driver, lambda d: not d.execute_script("return errorBox.open"), "the error box closed")


def screenshot(driver, view):
    reopen(driver)
    ActionChains(driver).send_keys("1", "2", "2").perform()
    show_details(driver, True)
    os.makedirs(SHOTS, exist_ok=True)
    driver.save_screenshot(os.path.join(SHOTS, view + ".png"))


def narrowest_phone(report, driver):
    """The narrowest screen the touch targets are made for: 360 CSS px."""
    reopen(driver)
    browser.set_screen(driver, {"width": 360, "height": 640, "pixelRatio": browser.SCREENS["phone"]["pixelRatio"], "touch": True})
    until(driver, lambda d: d.execute_script("return document.documentElement.clientWidth") == 360,
          "the narrow screen")
    settle(driver)
    show_details(driver, True)
    at = driver.execute_script(FRAME)
    report.check("360 px phone: the window fills the width, its margin beside it",
                 True, abs(at["width"] - (at["viewWidth"] - 16)) < 1)
    report.check("360 px phone: every touch area at least 24 x 24 CSS px, clear of the others", [],
                 [(name, box and round(box[2] - box[0], 1), box and round(box[3] - box[1], 1), missed)
                  for name, box, missed, *_ in driver.execute_script(AREAS, "Form1")
                  if not box or box[2] - box[0] < 24 - 0.05 or box[3] - box[1] < 24 - 0.05 or missed])


def pinch(report, driver, view):
    """A pinch zooms the visual viewport: the window stays as it is fitted."""
    before = driver.execute_script(FRAME)
    driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2})
    until(driver, lambda d: d.execute_script("return visualViewport.scale") > 1.9, "the page pinched")
    settle(driver)
    after = driver.execute_script(FRAME)
    report.check("%s: pinched to twice the size, the window keeps its scale" % view, before["scale"], after["scale"])
    driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 1})


def small_window(report, driver):
    """A browser's window too small to show the window large: every target
    still 24 x 24, and axe-core content with the info window."""
    browser.set_screen(driver, {"width": 420, "height": 400, "pixelRatio": 1, "touch": False})
    until(driver, lambda d: d.execute_script("return document.documentElement.clientWidth") == 420,
          "the small window")
    settle(driver)
    show_details(driver, True)
    small = []
    for win in ("Form1", "AboutBox"):
        if win == "AboutBox":
            driver.execute_script("SpeedButton1.click()")
            settle(driver)
        small += [(name, box and round(box[2] - box[0], 1), box and round(box[3] - box[1], 1), missed)
                  for name, box, missed, *_ in driver.execute_script(AREAS, win)
                  if not box or box[2] - box[0] < 24 - 0.05 or box[3] - box[1] < 24 - 0.05 or missed]
    report.check("a small window with a mouse (scale %.2f): every control takes clicks in 24 x 24 CSS px at least"
                 % driver.execute_script(FRAME)["scale"], [], small)
    report.check("a small window with a mouse: axe-core finds no violation, the info window open", [], axe(driver))
    browser.set_screen(driver, browser.SCREENS["chromebook"])


def browser_zoom(report, driver):
    """The browser's zoom (Ctrl and +): more device pixels to a CSS pixel and
    fewer CSS pixels across; the window keeps its size in CSS pixels and so
    grows on the screen, as every page does."""
    screen = browser.SCREENS["chromebook"]
    before = driver.execute_script(FRAME)
    zoomed = {"width": round(screen["width"] / 1.5), "height": round(screen["height"] / 1.5), "pixelRatio": 1.5,
              "touch": False}
    browser.set_screen(driver, zoomed)
    until(driver, lambda d: d.execute_script("return innerWidth") == zoomed["width"], "the zoomed viewport")
    settle(driver)
    after = driver.execute_script(FRAME)
    report.check("chromebook: zoomed to 150 %%, the window keeps its CSS size (%.1f, then %.1f px), so it is 1.5 "
                 "times as large on the screen" % (before["width"], after["width"]), True,
                 abs(before["width"] - after["width"]) < 3)
    browser.set_screen(driver, screen)


def body(report):
    if not os.path.isfile(AXE):
        report.stop("axe-core is there", "%s is missing: run scripts/install-deps.sh web" % AXE)
    for view, screen, turned in VIEWS:
        touch = browser.SCREENS[screen]["touch"]
        with browser.session(SITE, screen=browser.SCREENS[screen]) as (server, driver):
            browser.open_page(driver, server.url)
            TURNED["screen"] = browser.SCREENS[screen] if turned else None
            if turned:
                turn(driver, TURNED["screen"])
            try:
                at = scale(report, driver, view)
                touch_areas(report, driver, view, touch, at)
                if touch:
                    first_tap(report, driver, view)
                    long_press(report, driver, view, at)
                else:
                    hover(report, driver, view)
                accessibility(report, driver, view)
                screenshot(driver, view)
                if view == "phone":
                    pinch(report, driver, view)
                    narrowest_phone(report, driver)
                if view == "chromebook":
                    reopen(driver)
                    show_details(driver, True)
                    browser_zoom(report, driver)
                    reopen(driver)
                    small_window(report, driver)
            except browser.Stop:
                raise
            except Exception as error:  # one screen's fault, the others still run
                report.fail("%s stopped: %s: %s" % (view, type(error).__name__, str(error)[:300]))


browser.Report().run(body)
