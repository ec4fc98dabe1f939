#!/usr/bin/env python3
"""The browser version as a user meets it, in headless Chromium over a server
on the loopback address: the start, typing with trusted key events (also
before the core has arrived) and through composition, the error box, the decimals box, rounding, details,
clearing, copying read back from the clipboard, the tool buttons' keys,
printing to PDF with the print style sheet, the info window, the scaled window
on a narrow screen, the decimal separator of the browser's language, the
manifest and the security policy.

Usage: page_e2e.py --site=SITE_DIR   (Debian's /usr/bin/python3)
"""

import os
import re
import subprocess
import tempfile
import base64

import browser
from browser import By, Keys, constants, focused_id, selection, settle, text_of, until, value_of
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains

SITE = browser.site_from_arguments()
TALLIES = constants.TALLY_NAMES


def type_keys(driver, *keys):
    """Trusted key events to whatever has the keyboard, as a user types."""
    ActionChains(driver).send_keys(*keys).perform()
    settle(driver)


def chord(driver, modifier, key):
    """A key pressed while a modifier is held."""
    ActionChains(driver).key_down(modifier).send_keys(key).key_up(modifier).perform()
    settle(driver)


def error_box(driver):
    return driver.execute_script("""
        const box = document.getElementById('errorBox');
        return box.open ? [document.getElementById('errorBox-title').textContent,
                           document.getElementById('errorBox-text').textContent, box.matches(':modal')] : null""")


def close_error_box(driver):
    type_keys(driver, Keys.ENTER)
    until(driver, lambda d: error_box(d) is None, "the error box closed")


def fresh(driver, server):
    browser.open_page(driver, server.url)


def start(report, driver, server):
    fresh(driver, server)
    # (What the window shows as it starts is a row of the behaviour table.)
    report.check("the page's title is the program's", constants.TITLE_MAIN, driver.title)
    report.check("the rounding switch's hint as the tool tip of the switch and its caption",
                 "Ergebnis wird nicht gerundet",
                 driver.execute_script("return document.getElementById('rundenCB-box').title"))
    report.check("hints as tool tips", ["Eingabe der Zahlen von 1 bis 6", "Anzahl der Stellen nach dem Komma",
                                        "Eingaben löschen", "Beenden", "Details anzeigen", "Details drucken",
                                        "Alles in die Zwischenablage kopieren"],
                 driver.execute_script("return ['Edit1', 'dezimal-box', 'BitBtn2', 'BitBtn1', 'detailsBtn', "
                                       "'druckBtn', 'kopierenBtn'].map(id => document.getElementById(id).title)"))
    report.check("the pictures are loaded", [],
                 driver.execute_script("return Array.from(document.images).filter(i => "
                                       "!i.closest('[hidden], dialog:not([open])') && !(i.complete && "
                                       "i.naturalWidth > 0)).map(i => i.src)"))


# What is typed (trusted key events) | the grade text | Label1 | tallies 1..6
# (the behaviour table has the first digits, 0, 7, 9, a blank, Ctrl+A and
# Backspace)
TYPING = [
    ("grades typed", ["1", "2", "2"], "122", "1,66", "120000"),
    ("a comma, Enter and a letter are ignored", [",", Keys.ENTER, "a"], "122", "1,66", "120000"),
    ("Ctrl+V, Ctrl+Z and Ctrl+Backspace do nothing",
     [(Keys.CONTROL, "v"), (Keys.CONTROL, "z"), (Keys.CONTROL, Keys.BACKSPACE)],
     "122", "1,66", "120000"),
]


def typing(report, driver, server):
    fresh(driver, server)
    for what, keys, text, result, tallies in TYPING:
        for key in keys:
            if isinstance(key, tuple):
                chord(driver, *key)
            else:
                type_keys(driver, key)
        report.check(what, [text, result, result, str(len(text)), list(tallies)],
                     [value_of(driver, "Edit1"), text_of(driver, "Label1"), text_of(driver, "ergebnisLB"),
                      text_of(driver, "gesamtLB"), [text_of(driver, t) for t in TALLIES]])


# Text an input method hands over (no key event): an on-screen keyboard's
# character, a dead key's or an IME's composition committed.
COMPOSED = [
    ("an on-screen keyboard's grade", None, "4", "4"),
    ("an on-screen keyboard's letter is ignored", None, "x", ""),
    ("a composition committed: only its grades", "3", "3a4\u00b3", "34"),
    ("a dead key's accented letter", "^", "\u00ea", ""),
]


def composition(report, driver, server):
    fresh(driver, server)
    type_keys(driver, Keys.BACKSPACE)
    typed = ""
    for what, composing, committed, taken in COMPOSED:
        if composing is not None:
            driver.execute_cdp_cmd("Input.imeSetComposition",
                                   {"text": composing, "selectionStart": 1, "selectionEnd": 1})
        driver.execute_cdp_cmd("Input.insertText", {"text": committed})
        settle(driver)
        typed += taken
        report.check(what, typed, value_of(driver, "Edit1"))
    report.check("composed grades are counted and averaged", ["3", "3,66", "001200"],
                 [text_of(driver, "gesamtLB"), text_of(driver, "Label1"),
                  "".join(text_of(driver, t) for t in TALLIES)])


def held_keys(report, driver, server):
    """Keys typed while the core is still on its way."""
    server.delay("/quotientling.wasm", 2)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    try:
        driver.execute_cdp_cmd("Page.navigate", {"url": server.url})
        until(driver, lambda d: d.execute_script("return document.documentElement.classList.contains('shown')"),
              "the window shown")
        report.check("the window shows, the grade input has the keyboard, before the core has arrived",
                     ["Edit1", False], [focused_id(driver), driver.execute_script(
                         "return performance.getEntriesByName('quotientling-ready').length > 0")])
        ActionChains(driver).send_keys("1", "2", "2", "a", Keys.BACKSPACE, "4").key_down(Keys.CONTROL) \
            .send_keys("d").key_up(Keys.CONTROL).perform()
        typed_early = not driver.execute_script("return performance.getEntriesByName('quotientling-ready').length")
        until(driver, lambda d: d.execute_script("return document.documentElement.classList.contains('ready')"),
              "the page ready")
        settle(driver)
        report.check("what was typed before the core is typed once it is there, in order",
                     [True, "124", "2,33", "3", True],
                     [typed_early, value_of(driver, "Edit1"), text_of(driver, "Label1"), text_of(driver, "gesamtLB"),
                      driver.execute_script("return detailsBtn.classList.contains('flat')")])
    finally:
        server.delay("/quotientling.wasm", 0)
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})


def errors(report, driver, server):
    # (The displays kept and the keyboard after the box are rows of the
    # behaviour table.)
    fresh(driver, server)
    # A digit typed at the end of the start text, not replacing it.
    type_keys(driver, Keys.END, "2")
    report.check("a digit after the start text: the error box, modal, with the title and text",
                 [constants.TITLE_MAIN, constants.BOX_NOT_AN_INTEGER_H, True], error_box(driver))
    report.check("no alert() was used", False, driver.execute_script(
        "return window.alert.toString().indexOf('[native code]') < 0"))
    close_error_box(driver)


def decimals(report, driver, server):
    # (The Tab order, a digit choosing its item, Down, Enter and Escape on
    # the list, the error for the emptied text and the rounding switch are
    # rows of the behaviour table.)
    fresh(driver, server)
    type_keys(driver, "1", "2", "2", Keys.TAB, Keys.TAB, Keys.TAB)
    report.check("into the decimals box, its text selected", ["dezimal", (0, 1)],
                 [focused_id(driver), selection(driver, "dezimal")])
    chord(driver, Keys.SHIFT, Keys.TAB)
    chord(driver, Keys.SHIFT, Keys.TAB)
    chord(driver, Keys.SHIFT, Keys.TAB)
    # Each row starts in the grade input and tabs into the decimals box.
    rows = [
        ("zero can be typed", ["0"], "0", "1"),
        ("the arrow key chooses the item before the current one", [Keys.ARROW_UP], "1", "1,6"),
    ]
    for what, keys, box, result in rows:
        type_keys(driver, Keys.TAB, Keys.TAB, Keys.TAB)
        type_keys(driver, *keys)
        report.check(what + ", the keyboard back in the grade input, all selected",
                     [box, result, "Edit1", (0, 3)],
                     [value_of(driver, "dezimal"), text_of(driver, "Label1"), focused_id(driver),
                      selection(driver, "Edit1")])
    # The list, by mouse.
    driver.find_element(By.CSS_SELECTOR, "#dezimal-box .drop").click()
    settle(driver)
    report.check("the list drops down with its nine items", ["true", 9],
                 driver.execute_script("return [dezimal.getAttribute('aria-expanded'), "
                                       "Array.from(document.querySelectorAll('#dezimal-list li'))"
                                       ".filter(li => li.offsetHeight > 0).length]"))
    driver.find_element(By.ID, "dezimal-item4").click()
    settle(driver)
    report.check("an item clicked in the list", ["5", "1,66666", "false"],
                 [value_of(driver, "dezimal"), text_of(driver, "Label1"),
                  driver.execute_script("return dezimal.getAttribute('aria-expanded')")])


def details(report, driver, server):
    # (The heights, the keyboard and clearing are rows of the behaviour table.)
    fresh(driver, server)
    looks = []
    for _ in range(2):
        driver.find_element(By.ID, "detailsBtn").click()
        settle(driver)
        looks.append(driver.execute_script("return [detailsBtn.classList.contains('flat'), "
                                           "detailsBtn.getAttribute('aria-pressed')]"))
    report.check("the details button looks flat and is pressed for readers while the details show",
                 [[True, "true"], [False, "false"]], looks)


def copying(report, driver, server):
    fresh(driver, server)
    origin = server.url.rstrip("/")
    driver.execute_cdp_cmd("Browser.grantPermissions", {"origin": origin,
                                                        "permissions": ["clipboardReadWrite",
                                                                        "clipboardSanitizedWrite"]})
    type_keys(driver, "1", "2", "2")
    driver.find_element(By.ID, "detailsBtn").click()
    # (The report copied is a row of the behaviour table.) A paste goes through unfiltered, as on the desktop (Shift+Insert).
    driver.execute_async_script("navigator.clipboard.writeText('7').then(arguments[0])")
    driver.execute_script("Edit1.focus(); Edit1.setSelectionRange(0, 3)")
    # Shift+Insert, which the platform carries out as its paste command
    # (headless Chromium maps no keys to editing commands of its own).
    for kind in ("rawKeyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(
            {"type": kind, "key": "Insert", "code": "Insert", "windowsVirtualKeyCode": 45, "modifiers": 8},
            **({"commands": ["paste"]} if kind == "rawKeyDown" else {})))
    settle(driver)
    report.check("a pasted 7 counts with its face value", ["7", "7,00"],
                 [value_of(driver, "Edit1"), text_of(driver, "Label1")])
    driver.execute_cdp_cmd("Browser.resetPermissions", {})
    driver.execute_cdp_cmd("Browser.setPermission", {"origin": origin, "setting": "denied",
                                                     "permission": {"name": "clipboard-write"}})
    driver.execute_script("navigator.clipboard.writeText = () => Promise.reject(new DOMException('denied'))")
    driver.find_element(By.ID, "kopierenBtn").click()
    until(driver, lambda d: error_box(d) is not None, "the error box")
    report.check("a refused clipboard: our message in the error box",
                 [constants.TITLE_MAIN, "Der Browser hat den Zugriff auf die Zwischenablage verweigert, "
                  "die Details wurden nicht kopiert.", True], error_box(driver))
    close_error_box(driver)


def eventually(driver, script, expected, timeout=5):
    """What script returns once it returns expected, or at the end of the wait."""
    got = []

    def probe(d):
        got[:] = [d.execute_script(script)]
        return got[0] == expected
    try:
        until(driver, probe, "", timeout)
    except TimeoutException:
        pass
    return got[0]


# The tool buttons' keys, pressed (trusted) while a field has the keyboard:
# the keys held | what sets the window up for the row | what shows it done
TOOL_KEYS = [
    ("F1 shows the info window", [Keys.F1], "if (!AboutBox.hidden) document.getElementById('AboutBox-OKButton').click()", "return !AboutBox.hidden", True),
    ("Ctrl+D shows the details", [Keys.CONTROL, "d"], "if (detailsBtn.classList.contains('flat')) detailsBtn.click()",
     "return [document.querySelector('#Form1 .client').offsetHeight, detailsBtn.getAttribute('aria-pressed')]",
     [262, "true"]),
    ("Ctrl+D hides them again", [Keys.CONTROL, "d"], "", "return document.querySelector('#Form1 .client').offsetHeight",
     112),
    ("Ctrl+P opens the print dialog", [Keys.CONTROL, "p"], "printCalls = 0", "return printCalls", 1),
    ("Ctrl+Shift+C copies the report", [Keys.CONTROL, Keys.SHIFT, "c"], "announcer.textContent = ''",
     "return announcer.textContent", "In die Zwischenablage kopiert"),
]

FIELDS = ["Edit1", "rundenCB", "dezimal"]


def tool_keys(report, driver, server):
    fresh(driver, server)
    driver.execute_cdp_cmd("Browser.grantPermissions", {"origin": server.url.rstrip("/"),
                                                        "permissions": ["clipboardReadWrite",
                                                                        "clipboardSanitizedWrite"]})
    type_keys(driver, "1", "2", "2")
    # The page's own listeners were there first: this one sees each key's
    # fate once every listener has had it.
    driver.execute_script("""
        window.printCalls = 0; window.print = () => { printCalls += 1; };
        window.keysSeen = [];
        window.addEventListener('keydown', (e) => {
          if (!['Control', 'Shift'].includes(e.key)) setTimeout(() => keysSeen.push(e.defaultPrevented), 0);
        }, true);""")
    for field in FIELDS:
        for what, keys, prepare, done, expected in TOOL_KEYS:
            driver.execute_script(prepare + "; document.getElementById(arguments[0]).focus()", field)
            chain = ActionChains(driver)
            for modifier in keys[:-1]:
                chain.key_down(modifier)
            chain.send_keys(keys[-1])
            for modifier in reversed(keys[:-1]):
                chain.key_up(modifier)
            chain.perform()
            settle(driver)
            report.check("from %s: %s, the grades, rounding and decimals as they were" % (field, what),
                         [expected, "122", False, "2", "1,66"],
                         [eventually(driver, done, expected), value_of(driver, "Edit1"),
                          driver.execute_script("return rundenCB.checked"), value_of(driver, "dezimal"),
                          text_of(driver, "Label1")])
    report.check("the browser's own use of the keys is prevented", [True] * len(FIELDS) * len(TOOL_KEYS),
                 driver.execute_script("return keysSeen"))
    driver.execute_cdp_cmd("Browser.resetPermissions", {})


def words(pdf):
    """(xMin, yMin, yMax, word) of every word on the PDF's pages, in points."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True, text=True).stdout
    found = []
    for match in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>',
                             out):
        found.append((float(match.group(1)), float(match.group(2)), float(match.group(3)), match.group(4)))
    return found


def within(report, what, value, low, high):
    if low <= value <= high:
        report.ok(what)
    else:
        report.fail(what, "%s is not within %s to %s" % (value, low, high))


def printing(report, driver, server):
    fresh(driver, server)
    type_keys(driver, "1", "2", "2")
    driver.find_element(By.ID, "detailsBtn").click()
    # The print button opens the browser's print dialog. A headless browser
    # has none and would hold the page as printing: the call is counted
    # instead, and the page printed through the DevTools protocol.
    driver.execute_script("window.printCalls = 0; window.print = () => { printCalls += 1; }")
    driver.find_element(By.ID, "druckBtn").click()
    settle(driver)
    report.check("the print button opens the print dialog once, without an error", [1, None],
                 [driver.execute_script("return printCalls"), error_box(driver)])
    # Printed as a user's browser prints by default: its header and footer
    # (date, title, address, page number) switched on, in its margins.
    pdf = driver.execute_cdp_cmd("Page.printToPDF", {"displayHeaderFooter": True, "paperWidth": 8.27,
                                                     "paperHeight": 11.69})
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "report.pdf")
        with open(path, "wb") as f:
            f.write(base64.b64decode(pdf["data"]))
        found = words(path)
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
        fonts = subprocess.run(["pdffonts", path], capture_output=True, text=True).stdout
    lines = {}
    for x, top, bottom, word in found:
        lines.setdefault(round(top), []).append((x, word, bottom - top))
    texts = [" ".join(w for _, w, _ in sorted(lines[y])) for y in sorted(lines)]
    report.check("the printed report: its nine lines with text (eleven with the two empty ones), nothing else: "
                 "no header or footer of the browser",
                 [constants.REPORT_HEADING, "Note1 : 1", "Note2 : 2", "Note3 : 0", "Note4 : 0", "Note5 : 0",
                  "Note6 : 0", "Gesamtzahl : 3", "Quotientling : 1,66"], texts)
    report.check("one page", "1", next((l.split()[1] for l in info.splitlines() if l.startswith("Pages:")), ""))
    if found:
        left = min(x for x, _, _, _ in found)
        top = min(y for _, y, _, _ in found)
        heights = sorted(h for y in lines for _, _, h in lines[y])
        within(report, "one inch from the paper's left edge (72 pt)", left, 71, 74)
        # The words' boxes start at the font's ascent, a little off the line's top.
        within(report, "one and a half inches from the paper's top edge (108 pt)", top, 106.5, 112)
        within(report, "11 pt type (its glyph boxes)", heights[len(heights) // 2], 10, 14)
        blank = [b - a for a, b in zip(sorted(lines), sorted(lines)[1:])]
        report.check("the two empty lines keep their place", 2, sum(1 for gap in blank if gap > 1.5 * min(blank)))
    report.check("printed in Arial (or its metric twin)", True, bool(re.search(r"Arial|Liberation ?Sans", fonts)))
    report.check("the document's title while printing", constants.JOB_NAME,
                 next((l.split(":", 1)[1].strip() for l in info.splitlines() if l.startswith("Title:")), ""))
    report.check("the page's title back afterwards", constants.TITLE_MAIN, driver.title)


def info_window(report, driver, server):
    fresh(driver, server)
    type_keys(driver, "1", "2")
    driver.find_element(By.ID, "SpeedButton1").click()
    settle(driver)
    state = driver.execute_script("""
        const box = AboutBox.getBoundingClientRect();
        const top = document.elementFromPoint(box.left + box.width / 2, box.top + 30);
        return [!AboutBox.hidden, AboutBox.contains(top), document.getElementById('AboutBox-title').textContent,
                document.querySelectorAll('#AboutBox .titlebar button').length]""")
    # (The keyboard while it shows, its Tab, Escape, OK and close box are rows
    # of the behaviour table.)
    report.check("the info window shows on top, captioned Info, the close box only", [True, True, "Info", 1], state)
    report.check("the note's eight lines", [
        "Vielen Dank, dass Sie dieses ", "Programm testen und nutzen. ", "Ich würde mich über ", "Anregungen und ",
        "Verbesserungsvorschläge ", "freuen. Die Nutzung dieses ", "Programmes geschieht auf ", "eigenes Risiko. "],
        value_of(driver, "AboutBox-Memo1").split("\n"))
    report.check("the two links, real links from the maker's settings", [
        ["www.example.org", "http://www.example.org"],
        ["feedback@example.org", "mailto:feedback@example.org?subject=" + constants.MAIL_SUBJECT]],
        driver.execute_script("return ['AboutBox-Label1', 'AboutBox-Label2'].map(id => "
                              "[document.getElementById(id).textContent, document.getElementById(id).getAttribute('href')])"))
    where = driver.execute_script("return [AboutBox.style.left, AboutBox.style.top]")
    driver.find_element(By.ID, "SpeedButton1").click()
    settle(driver)
    report.check("pressed again, the info window stays where it is", where,
                 driver.execute_script("return [AboutBox.style.left, AboutBox.style.top]"))


def narrow_screen(report, driver, server):
    driver.set_window_size(300, 500)
    fresh(driver, server)
    state = driver.execute_script("""
        const frame = Form1.getBoundingClientRect();
        return [frame.right <= document.documentElement.clientWidth + 1, Edit1.offsetLeft, Edit1.offsetWidth,
                Number(getComputedStyle(document.documentElement).getPropertyValue('--scale')) < 1]""")
    report.check("on a narrow screen the window is scaled down whole, not laid out anew",
                 [True, 5, 220, True], state)
    driver.set_window_size(800, 600)


def nothing_else(report, driver, server):
    fresh(driver, server)
    type_keys(driver, "1", "2")
    foreign = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)"
                                    ".filter(n => !n.startsWith(location.origin))")
    report.check("no request to another site", [], foreign)
    report.check("nothing typed is kept in the page's storage", [0, 0],
                 driver.execute_script("return [localStorage.length, sessionStorage.length]"))
    report.check("no request carries what was typed", [],
                 [path for path in server.requests if "12" in path.split("?", 1)[-1] and "?" in path])
    report.check("no errors, no refusals of the security policy", [], browser.console_errors(driver))


# The browser's language | Label1 for 122 at two decimals, rounded
LANGUAGES = [("de-DE", "1,67"), ("en-US", "1.67")]


def languages(report):
    for language, result in LANGUAGES:
        with browser.session(SITE, language) as (server, driver):
            fresh(driver, server)
            type_keys(driver, "1", "2", "2")
            driver.find_element(By.ID, "rundenCB").click()
            settle(driver)
            report.check("the decimal separator of a browser asking for %s" % language, result,
                         text_of(driver, "Label1"))


MANIFEST = """
const done = arguments[0];
fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json()).then(async (manifest) => {
  const sizes = await Promise.all(manifest.icons.map((icon) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image.naturalWidth + 'x' + image.naturalHeight);
    image.onerror = () => resolve('not loaded');
    image.src = new URL(icon.src, document.baseURI);
  })));
  done([manifest.id, manifest.name, manifest.lang, manifest.icons.map((icon) => icon.sizes + ' ' + icon.purpose),
        sizes]);
}, (error) => done(String(error)));
"""

# What the page tries that its policy must refuse, and the directive that does.
REFUSED = [("a picture from another site", "img-src",
            "const i = new Image(); i.src = 'http://127.0.0.2:9/x.png'; document.body.appendChild(i)"),
           ("a request to another site", "connect-src", "fetch('http://127.0.0.2:9/').catch(() => {})"),
           ("a script from another site", "script-src-elem",
            "const s = document.createElement('script'); s.src = 'http://127.0.0.2:9/x.js'; "
            "document.head.appendChild(s)")]


def manifest_and_policy(report, driver, server):
    fresh(driver, server)
    report.check("the manifest: its id, the program's name, German, icons of 192 and 512 pixels and a maskable "
                 "one that load", ["./", constants.TITLE_MAIN, "de", ["192x192 any", "512x512 any", "512x512 maskable"],
                                   ["192x192", "512x512", "512x512"]],
                 driver.execute_async_script(MANIFEST))
    report.check("the maskable icon's picture within the middle 80 %, its corners the background", True,
                 driver.execute_async_script("""
                     const done = arguments[0], image = new Image();
                     image.onload = () => {
                       const canvas = document.createElement('canvas');
                       canvas.width = canvas.height = 512;
                       const context = canvas.getContext('2d');
                       context.drawImage(image, 0, 0);
                       const at = (x, y) => Array.from(context.getImageData(x, y, 1, 1).data).join();
                       const corners = [at(2, 2), at(509, 2), at(2, 509), at(509, 509)];
                       // Outside the circle of 40 % radius only the background.
                       let outside = true;
                       for (let y = 0; y < 512; y += 8) for (let x = 0; x < 512; x += 8)
                         if (Math.hypot(x - 256, y - 256) > 0.4 * 512 && at(x, y) !== corners[0]) outside = false;
                       done(new Set(corners).size === 1 && corners[0].endsWith(',255') && outside);
                     };
                     image.onerror = () => done(false);
                     image.src = 'icons/maskable-512.png';"""))
    report.check("a description for search results and the home screen", True, driver.execute_script(
        "const d = document.querySelector('meta[name=description]'); return !!d && d.content.length > 20"))
    report.check("every picture's size in the page, so nothing moves as they arrive", [],
                 driver.execute_script("return Array.from(document.images).filter(i => !i.getAttribute('width') "
                                       "|| !i.getAttribute('height')).map(i => i.src)"))
    report.check("the security policy is in the page", True, driver.execute_script(
        "const p = document.querySelector('meta[http-equiv=Content-Security-Policy]'); "
        "return !!p && p.content.includes(\"default-src 'none'\")"))
    driver.execute_script("window.refused = []; document.addEventListener('securitypolicyviolation', "
                          "(e) => refused.push(e.effectiveDirective))")
    for what, directive, script in REFUSED:
        driver.execute_script(script)
        report.check("the policy refuses " + what, directive,
                     eventually(driver, "return refused[refused.length - 1] || ''", directive))


def body(report):
    languages(report)
    with browser.session(SITE) as (server, driver):
        browser.run_parts(report, driver, server,
                          (start, typing, held_keys, composition, errors, decimals, details,
                           copying, tool_keys, printing, info_window, narrow_screen, nothing_else,
                           manifest_and_policy))


browser.Report().run(body)
