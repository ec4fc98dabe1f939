#!/usr/bin/env python3
"""The behaviour table (main_window.toml) in the browser version, as a user
meets it in headless Chromium: every key and click a trusted input event of
the DevTools protocol (the German keyboard's keys), and what a row expects
read back from the page and its accessibility tree.

Usage: web_table.py --site=SITE_DIR   (Debian's /usr/bin/python3, which has Selenium)

What a headless browser cannot show, and what the driver does instead:
- a right click opens no context menu, so ["close-menu"] has nothing to close;
- the print dialog: window.print() shows none and returns at once, as a
  dialog the user cancelled does (the page is never told which it was), so
  ["print", "cancel"] presses the print button and waits for the page's
  beforeprint, the sign that the print dialog was asked for;
- headless Chromium keeps a clipboard of its own that no other program can
  reach: ["clipboard", TEXT] writes it from outside the page's code, through
  the browser's clipboard, as another program would write the system's;
- the copy and print buttons lie in the details: while the window is
  compact a user reaches them by their keys (Ctrl+Shift+C, Ctrl+P), and so
  does the driver;
- ["pointer-away"]: the pointer goes to a point of the page beside the
  window;
- a click on a frame whose middle a control inside it covers (GroupBox1 and
  Edit1) lands on the frame's own point nearest its middle.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import browser  # noqa: E402
from harness import behaviour, until  # noqa: E402

# The DevTools protocol's modifier bits.
ALT, CONTROL, META, SHIFT = 1, 2, 4, 8
MODIFIER_KEYS = {"alt": (ALT, "Alt", "AltLeft", 18), "ctrl": (CONTROL, "Control", "ControlLeft", 17),
                 "shift": (SHIFT, "Shift", "ShiftLeft", 16)}

# Keys by their X names: the DOM key, the physical key, the Windows key code,
# and the text the key types.
NAMED_KEYS = {
    "Tab": ("Tab", "Tab", 9, ""), "Return": ("Enter", "Enter", 13, "\r"), "Escape": ("Escape", "Escape", 27, ""),
    "BackSpace": ("Backspace", "Backspace", 8, ""), "Delete": ("Delete", "Delete", 46, ""),
    "Insert": ("Insert", "Insert", 45, ""), "space": (" ", "Space", 32, " "),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""), "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""), "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""),
    "Prior": ("PageUp", "PageUp", 33, ""), "Next": ("PageDown", "PageDown", 34, ""),
    **{"F%d" % n: ("F%d" % n, "F%d" % n, 111 + n, "") for n in range(1, 13)},
}

# The German keyboard: which physical key types a character, and with Shift
# or not. Y and Z trade places; the key codes are the layout's.
GERMAN = {" ": ("Space", 32, False), ",": ("Comma", 188, False), ".": ("Period", 190, False),
          "-": ("Slash", 189, False), ";": ("Comma", 188, True), ":": ("Period", 190, True),
          "_": ("Slash", 189, True), "+": ("BracketRight", 187, False), "*": ("BracketRight", 187, True),
          "#": ("Backslash", 191, False), "'": ("Backslash", 191, True), "<": ("IntlBackslash", 226, False),
          ">": ("IntlBackslash", 226, True), "ä": ("Quote", 222, False), "ö": ("Semicolon", 192, False),
          "ü": ("BracketLeft", 186, False), "ß": ("Minus", 219, False), "?": ("Minus", 219, True)}
for digit, shifted in zip("1234567890", "!\"§$%&/()="):
    GERMAN[digit] = ("Digit" + digit, ord(digit), False)
    GERMAN[shifted] = ("Digit" + digit, ord(digit), True)
for letter in "abcdefghijklmnopqrstuvwxyz":
    code = "Key" + {"y": "Z", "z": "Y"}.get(letter, letter.upper())
    GERMAN[letter] = (code, ord(letter.upper()), False)
    GERMAN[letter.upper()] = (code, ord(letter.upper()), True)

# The editing commands Chromium on a Linux desktop gives these keys (the
# headless one maps none of its own).
COMMANDS = {(CONTROL, "a"): ["selectAll"], (CONTROL, "c"): ["copy"], (CONTROL, "v"): ["paste"],
            (CONTROL, "x"): ["cut"], (CONTROL, "z"): ["undo"], (SHIFT, "Insert"): ["paste"],
            (CONTROL, "Insert"): ["copy"], (SHIFT, "Delete"): ["cut"]}

BUTTONS = {"left": 1, "right": 2, "middle": 4}

# The page's elements of a layout name: the info window's are "AboutBox-NAME".
ELEMENT_ID = "name => name.startsWith('AboutBox.') ? 'AboutBox-' + name.slice(9) : name"

# Where a click on a control lands: its middle, or, where a control inside
# it covers the middle (Edit1 fills most of its frame GroupBox1), the point
# of its own nearest the middle; a click there is a click on the frame.
POINT_OF = """
const e = document.getElementById(arguments[0]), r = e.getBoundingClientRect();
const owner = (hit) => { while (hit && !hit.id) hit = hit.parentElement; return hit; };
const mx = r.left + r.width / 2, my = r.top + r.height / 2;
let best = null;
for (let y = r.top + 1; y < r.bottom; y += 2)
  for (let x = r.left + 1; x < r.right; x += 2)
    if (owner(document.elementFromPoint(x, y)) === e) {
      const d = Math.hypot(x - mx, y - my);
      if (!best || d < best[2]) best = [x, y, d];
    }
return owner(document.elementFromPoint(mx, my)) === e || !best ? [mx, my] : [best[0], best[1]]"""

# A point of the main window's client area that no control, label or frame
# covers; and one of the page beside the window.
PLACES = """
const client = document.querySelector('#Form1 .client'), r = client.getBoundingClientRect();
const form = document.getElementById('Form1').getBoundingClientRect();
if (arguments[0] === 'background') {
  for (let y = r.top + 2; y < r.bottom; y += 2)
    for (let x = r.left + 2; x < r.right; x += 2)
      if (document.elementFromPoint(x, y) === client) return [x, y];
  return null;
}
for (const [x, y] of [[form.right + 4, form.top + 4], [form.left - 4, form.top + 4], [2, 2]])
  if (x >= 0 && x < innerWidth && !document.getElementById('Form1').contains(document.elementFromPoint(x, y)))
    return [x, y];
return null"""

# What the page shows, for the keys a row names that the page itself holds.
READ = """
const id = %s, keys = arguments[0], seen = {};
const $ = (name) => document.getElementById(id(name));
const chars = (text, units) => Array.from(text.slice(0, units)).length;
const visible = (e) => !!e && e.getClientRects().length > 0;
for (const key of keys) {
  switch (key) {
    case 'focus': {
      const e = document.activeElement;
      seen.focus = !e || e === document.body ? '' : e.id.startsWith('AboutBox-') ? 'AboutBox.' + e.id.slice(9) : e.id;
      break;
    }
    case 'selection': {
      const e = $('Edit1');
      seen.selection = [chars(e.value, e.selectionStart), chars(e.value, e.selectionEnd)];
      break;
    }
    case 'checked': seen.checked = $('rundenCB').checked; break;
    case 'dropped': seen.dropped = visible($('dezimal-list')); break;
    case 'height': {
      const form = $('Form1'), height = form.querySelector('.client').offsetHeight;
      seen.height = height === Number(form.dataset.compactHeight) ? 'compact'
        : height === Number(form.dataset.detailsHeight) ? 'expanded' : height + ' pixels';
      break;
    }
    case 'error': seen.error = $('errorBox').open ? $('errorBox-text').textContent : ''; break;
    case 'info': seen.info = visible($('AboutBox')) ? 'shown' : 'hidden'; break;
    case 'hint': case 'announcement': case 'clipboard': break;
    default: {
      const e = $(key);
      seen[key] = e.matches('input, textarea') ? e.value : e.textContent;
    }
  }
}
return seen""" % ELEMENT_ID


class WebDriver:
    """The behaviour table's driver for the browser version."""

    def __init__(self, driver, server):
        self.driver = driver
        self.server = server
        self.copied = None

    # --- The program.

    def start(self):
        origin = self.server.url.rstrip("/")
        self.cdp("Browser.grantPermissions", {"origin": origin,
                                              "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        browser.open_page(self.driver, self.server.url)
        self.cdp("Accessibility.enable", {})
        # Only watches: the sign that the print dialog was asked for.
        self.script("window.addEventListener('beforeprint', () => { window.printsAsked = (window.printsAsked || 0) + 1 })")
        self.driver.get_log("browser")
        self.copied = None

    def close(self):
        """Ends the program with its close button; what went wrong on the way."""
        problems = []
        if self.script("return !!document.getElementById('errorBox').open"):
            problems.append("the error box still shows: " + self.script(
                "return document.getElementById('errorBox-text').textContent"))
            self.key("Return")
        if self.script("return getComputedStyle(document.getElementById('AboutBox')).display !== 'none'"
                       " && !document.getElementById('AboutBox').hidden"):
            self.click("AboutBox.OKButton")
        self.click("BitBtn1")
        if not until(lambda: self.script("return !document.getElementById('ended').hidden"), 10):
            problems.append("the close button did not end the program")
        problems += ["the page logged: " + e for e in browser.console_errors(self.driver)]
        return problems

    # --- The user's actions.

    def do(self, action):
        kind, arguments = action[0], action[1:]
        if kind == "type":
            for character in arguments[0]:
                self.type_character(character)
        elif kind in ("key", "error-key"):
            for key in arguments:
                self.key(key)
        elif kind in ("click", "right-click", "double-click"):
            self.click(arguments[0], "right" if kind == "right-click" else "left", 2 if kind == "double-click" else 1)
        elif kind == "close-menu":
            pass  # a headless browser shows no context menu
        elif kind == "clipboard":
            self.write_clipboard(arguments[0])
        elif kind == "hover-item":
            self.pointer("mouseMoved", *self.middle_of("dezimal-item%d" % arguments[0]))
        elif kind == "pointer-away":
            self.pointer("mouseMoved", *self.script(PLACES, "away"))
        elif kind == "close-info":
            self.click_element("AboutBox-close")
        elif kind == "copy":
            self.copy()
        elif kind == "print":
            self.print(arguments[0])
        else:
            raise behaviour.Unsupported(kind)
        browser.settle(self.driver)

    def type_character(self, character):
        if character not in GERMAN:
            raise behaviour.Unsupported("no key of the German keyboard types %r" % character)
        code, key_code, shifted = GERMAN[character]
        modifiers = SHIFT if shifted else 0
        if shifted:
            self.modifier("keyDown", "shift", 0)
        self.key_event("keyDown", character, code, key_code, modifiers, text=character)
        self.key_event("keyUp", character, code, key_code, modifiers)
        if shifted:
            self.modifier("keyUp", "shift", 0)

    def key(self, name):
        *held, base = name.split("+")
        modifiers = 0
        for modifier in held:
            self.modifier("keyDown", modifier, modifiers)
            modifiers |= MODIFIER_KEYS[modifier][0]
        if base in NAMED_KEYS:
            key, code, key_code, text = NAMED_KEYS[base]
        elif base.lower() in GERMAN and len(base) == 1:
            code, key_code, _ = GERMAN[base.lower()]
            key, text = base.upper() if modifiers & SHIFT else base, base
        else:
            raise behaviour.Unsupported("no such key: %s" % name)
        if modifiers & (CONTROL | ALT):
            text = ""
        elif text and modifiers & SHIFT:
            text = text.upper()
        commands = COMMANDS.get((modifiers, base), [])
        self.key_event("keyDown" if text else "rawKeyDown", key, code, key_code, modifiers, text, commands)
        self.key_event("keyUp", key, code, key_code, modifiers)
        for modifier in reversed(held):
            modifiers &= ~MODIFIER_KEYS[modifier][0]
            self.modifier("keyUp", modifier, modifiers)

    def modifier(self, kind, name, modifiers):
        bit, key, code, key_code = MODIFIER_KEYS[name]
        self.key_event("rawKeyDown" if kind == "keyDown" else kind, key, code, key_code,
                       modifiers | bit if kind == "keyDown" else modifiers)

    def key_event(self, kind, key, code, key_code, modifiers, text="", commands=()):
        event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                 "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            event.update(text=text, unmodifiedText=text)
        if commands:
            event["commands"] = list(commands)
        self.cdp("Input.dispatchKeyEvent", event)

    def click(self, name, button="left", count=1):
        if name == "background":
            point = self.script(PLACES, "background")
        else:
            element = self.script("return (%s)(arguments[0])" % ELEMENT_ID, name)
            if not self.script("const e = document.getElementById(arguments[0]); "
                               "return !!e && e.getClientRects().length > 0", element):
                raise behaviour.Unsupported("%s is not on the screen to be clicked" % name)
            point = self.script(POINT_OF, element)
        self.click_at(point, button, count)

    def click_element(self, element):
        self.click_at(self.middle_of(element))

    def click_at(self, point, button="left", count=1):
        x, y = point
        self.pointer("mouseMoved", x, y)
        for click in range(1, count + 1):
            self.pointer("mousePressed", x, y, button, click)
            self.pointer("mouseReleased", x, y, button, click)

    def pointer(self, kind, x, y, button="none", count=0):
        self.cdp("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": button, "clickCount": count,
            "buttons": BUTTONS[button] if kind == "mousePressed" else 0})

    def middle_of(self, element):
        return self.script("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                           "return [r.left + r.width / 2, r.top + r.height / 2]", element)

    def tool_button(self, button, keys):
        """A tool button of the details: clicked when it shows, else its key."""
        if self.script("return document.getElementById(arguments[0]).getClientRects().length > 0", button):
            self.click_element(button)
        else:
            self.key(keys)

    # --- The clipboard and the print dialog.

    def read_clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('(refused: ' + e + ')'))")

    def write_clipboard(self, text):
        self.driver.execute_async_script("navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        if not until(lambda: self.read_clipboard() == text, 5):
            raise behaviour.Unsupported("the clipboard did not take %r" % text)

    def copy(self):
        mark = "(the clipboard before the copy)"
        self.write_clipboard(mark)
        self.tool_button("kopierenBtn", "ctrl+shift+c")
        until(lambda: self.read_clipboard() != mark, 10)
        text = self.read_clipboard()
        self.copied = None if text == mark else text.split("\n")

    def print(self, outcome):
        if outcome != "cancel":
            raise behaviour.Unsupported("the headless browser's print dialog cannot " + outcome)
        asked = self.script("return window.printsAsked || 0")
        self.tool_button("druckBtn", "ctrl+p")
        if not until(lambda: self.script("return window.printsAsked || 0") > asked, 10):
            raise behaviour.Unsupported("the print button asked for no print dialog")

    # --- Reading.

    def read(self, keys):
        seen = self.script(READ, keys)
        if "hint" in keys or "announcement" in keys:
            seen.update(self.read_accessibility())
        if "clipboard" in keys:
            seen["clipboard"] = self.copied
        return seen

    def read_accessibility(self):
        """The rounding switch's description and the live region's text, as
        readers have them."""
        nodes = self.cdp("Accessibility.getFullAXTree", {})["nodes"]
        switch = self.ax_node_of("rundenCB")
        announcer = self.ax_node_of("announcer")
        found = {}
        for node in nodes:
            if node.get("backendDOMNodeId") == switch:
                found["hint"] = node.get("description", {}).get("value", "")
            elif node.get("backendDOMNodeId") == announcer:
                found["announcement"] = self.ax_text(node, nodes)
        return found

    def ax_node_of(self, element):
        document = self.cdp("DOM.getDocument", {"depth": 0})
        node = self.cdp("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": "#" + element})
        return self.cdp("DOM.describeNode", {"nodeId": node["nodeId"]})["node"]["backendNodeId"]

    @staticmethod
    def ax_text(node, nodes):
        """The text a live region holds: its static texts, in order."""
        by_id = {n["nodeId"]: n for n in nodes}
        parts = []

        def walk(n):
            if n.get("role", {}).get("value") == "StaticText":
                parts.append(n.get("name", {}).get("value", ""))
                return
            for child in n.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])
        walk(node)
        return "".join(parts)

    # --- The DevTools protocol and the page.

    def cdp(self, command, parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)


def body(report):
    with browser.session(browser.site_from_arguments()) as (server, driver):
        behaviour.run(report, "browser", WebDriver(driver, server))


if __name__ == "__main__":
    browser.Report().run(body)
