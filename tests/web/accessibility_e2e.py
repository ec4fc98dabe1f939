#!/usr/bin/env python3
"""What a screen reader gets from the browser version: the accessibility
tree of headless Chromium (Accessibility.getFullAXTree) with the German names,
roles and descriptions of the desktop programs, the tallies named with their
captions, the details out of the tree while hidden, and the result and what
the tool buttons did announced through a polite live region.

Usage: accessibility_e2e.py --site=SITE_DIR   (Debian's /usr/bin/python3)
"""

import browser
from browser import By, constants, settle
from selenium.webdriver.common.action_chains import ActionChains

SITE = browser.site_from_arguments()


def tree(driver):
    """(role, name, description, properties) of every node a reader sees."""
    nodes = []
    for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
        if node.get("ignored"):
            continue
        value = lambda key: (node.get(key) or {}).get("value", "")  # noqa: E731
        properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        nodes.append((value("role"), value("name"), value("description"), properties, value("value")))
    return nodes


def find(nodes, role, name):
    return [n for n in nodes if n[0] == role and n[1] == name]


# role | name | description (None: not checked)
CONTROLS = [
    ("main", constants.TITLE_MAIN, None),
    ("textbox", "Eingabe", "Eingabe der Zahlen von 1 bis 6"),
    ("checkbox", "runden", None),
    ("button", "Beenden", None),
    ("button", "Eingaben löschen", None),
    ("button", "Info", None),
    ("button", "Details anzeigen", None),
    ("button", "Details drucken", None),
    ("button", "Alles in die Zwischenablage kopieren", None),
    ("combobox", "Dezimalstellen", "Anzahl der Stellen nach dem Komma"),
    ("group", "Eingabe", None),
    ("group", "Quotientling", None),
    ("group", "Dezimalstellen", None),
    ("group", "Details", None),
]

SHORTCUTS = {"Info": "F1", "Details anzeigen": "Ctrl+D", "Details drucken": "Ctrl+P",
             "Alles in die Zwischenablage kopieren": "Ctrl+Shift+C"}

DISPLAYS = ["Note 1: 1", "Note 2: 2", "Note 3: 0", "Note 4: 0", "Note 5: 0", "Note 6: 0", "Gesamtzahl: 3",
            "Quotientling: 1,66"]


def details_nodes(nodes):
    """What a reader finds of the details: their group, its two buttons, the
    tallies and the second result display (the first is Label1's)."""
    found = [(n[0], n[1]) for n in nodes if (n[0], n[1]) in (("group", "Details"), ("button", "Details drucken"),
                                                         ("button", "Alles in die Zwischenablage kopieren"))
             or (n[0] == "status" and n[1].startswith(("Note ", "Gesamtzahl:")))]
    results = [n[1] for n in nodes if n[0] == "status" and n[1].startswith("Quotientling:")]
    return found + results[1:]


def announced(driver, after):
    """The live region's text once after() has been done."""
    driver.execute_script("announcer.textContent = ''")
    after()
    browser.until(driver, lambda d: d.execute_script("return announcer.textContent"), "an announcement")
    return driver.execute_script("return announcer.textContent")


def click(driver, element_id):
    return lambda: driver.find_element(By.ID, element_id).click()


def body(report):
    with browser.session(SITE) as (server, driver):
        browser.open_page(driver, server.url)
        nodes = tree(driver)
        report.check("before the first result the result display says there is none", True,
                     bool(find(nodes, "status", "Quotientling: noch kein Ergebnis")))
        report.check("the hidden details are out of what a reader finds", [], details_nodes(nodes))
        # (Scaled to the screen, the frame's borders stay whole screen pixels.)
        report.check("the compact window keeps its height: the client area under the title bar", [112, 18],
                     driver.execute_script("return [document.querySelector('#Form1 .client').offsetHeight, "
                                           "document.querySelector('#Form1 .titlebar').offsetHeight]"))
        ActionChains(driver).send_keys("1", "2", "2").perform()
        settle(driver)
        report.check("the result announced in a polite live region", ["Quotientling 1,66", "polite"],
                     driver.execute_script("return [announcer.textContent, announcer.getAttribute('aria-live')]"))
        report.check("the details button announces the details shown", "Details angezeigt",
                     announced(driver, click(driver, "detailsBtn")))
        settle(driver)
        nodes = tree(driver)
        for role, name, description in CONTROLS:
            found = find(nodes, role, name)
            if not found:
                report.fail("a %s named %r" % (role, name), "roles with that name: %s"
                            % [n[0] for n in nodes if n[1] == name])
                continue
            if description is None:
                report.ok("a %s named %r" % (role, name))
            else:
                report.check("a %s named %r, described" % (role, name), description, found[0][2])
        report.check("the decimals box tells its value", "2", find(nodes, "combobox", "Dezimalstellen")[0][4])
        report.check("the details button says it is pressed", "true",
                     str(find(nodes, "button", "Details anzeigen")[0][3].get("pressed")).lower())
        names = [n[1] for n in nodes if n[0] == "status"]
        report.check("the displays read with their captions", [], [d for d in DISPLAYS if d not in names])
        report.check("the captions beside them are not read twice", [],
                     [n[1] for n in nodes if n[0] == "StaticText" and n[1] in ("1:", "2:", "Gesamtzahl:")])
        report.check("the live region is one a reader hears", True,
                     any(n[3].get("live") == "polite" for n in nodes if n[0] == "status"))
        report.check("the displays themselves are no live regions", [],
                     [n[1] for n in nodes if n[0] == "status" and n[1] in DISPLAYS and n[3].get("live") == "polite"])
        report.check("the tool buttons tell their keys", SHORTCUTS,
                     {name: find(nodes, "button", name)[0][3].get("keyshortcuts") for name in SHORTCUTS})
        tools = driver.execute_script("return ['SpeedButton1', 'detailsBtn', 'druckBtn', 'kopierenBtn']"
                                      ".map(id => document.getElementById(id).tabIndex)")
        report.check("the tool buttons are outside the Tab order, yet buttons a reader can press", [-1] * 4, tools)

        report.check("the info button announces the info window with the note's first sentence",
                     "Info: Vielen Dank, dass Sie dieses Programm testen und nutzen.",
                     announced(driver, click(driver, "SpeedButton1")))
        settle(driver)
        nodes = tree(driver)
        for role, name in (("dialog", constants.TITLE_INFO), ("link", "www.example.org"),
                           ("link", "feedback@example.org"), ("textbox", "Hinweis"), ("button", "OK"),
                           ("image", "Logo")):
            report.check("the info window: a %s named %r" % (role, name), True, bool(find(nodes, role, name)))

        # The info window, on top, may cover the copy button of the window scaled to the screen.
        driver.find_element(By.ID, "AboutBox-OKButton").click()
        driver.execute_cdp_cmd("Browser.grantPermissions", {"origin": server.url.rstrip("/"),
                                                            "permissions": ["clipboardReadWrite",
                                                                            "clipboardSanitizedWrite"]})
        report.check("the copy button announces the report copied", "In die Zwischenablage kopiert",
                     announced(driver, click(driver, "kopierenBtn")))
        report.check("the details button announces the details hidden", "Details ausgeblendet",
                     announced(driver, click(driver, "detailsBtn")))
        settle(driver)
        report.check("hidden again, the details are out of what a reader finds", [], details_nodes(tree(driver)))

        ActionChains(driver).send_keys("h").perform()
        driver.execute_script("Edit1.value = 'x'; Edit1.dispatchEvent(new InputEvent('input'))")
        settle(driver)
        nodes = tree(driver)
        report.check("the error box is an alert dialog named by the program's title", True,
                     bool(find(nodes, "alertdialog", constants.TITLE_MAIN)))


browser.Report().run(body)
