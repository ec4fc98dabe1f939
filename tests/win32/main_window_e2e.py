#!/usr/bin/env python3
"""End to end: the Windows main window under wine, typed into with real X
key events and read back from outside by the probe.

    main_window_e2e.py --exe Quotientling.exe --probe probe.exe
                       --layout Unit1_layout.h --ui resources/Unit1.ui
                       [--dpi 96|144] [--screenshots DIR]

Run it inside a wine session whose LogPixels is --dpi
(tests/harness/wine-session.sh run --dpi N -- ...). At 96 dpi it walks through the
behaviour table below in German and checks the separator in a second,
English run; at every dpi it checks the layout, compact and expanded, and
the tool tips.
"""

import argparse
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from harness import Program, Report, constants, control_names, wait_for  # noqa: E402
from harness.windows import close_by_keys  # noqa: E402

TITLE = constants.TITLE_MAIN
ENGLISH = {"LANG": "C", "LC_ALL": "C"}
TALLIES = constants.TALLY_NAMES
START_TEXT = constants.START_TEXT
ERROR_H = constants.box(constants.BOX_NOT_AN_INTEGER_H)


def tallies(*counts):
    return dict(zip(TALLIES, (str(c) for c in counts)))


# Each row: what it shows, the actions (in order), and what the window must
# show afterwards. Keys of the expectation: a control's name (its text),
# "focus" (the named control holding the keyboard focus), "selection" (of
# Edit1: start, end), "dezimal highlight" (text selected in the decimals
# box), "dropped" (the decimals list is open), "checked" (rundenCB),
# "client" (client size), "msgbox"
# (caption, text, icon, buttons; None for no box), "corner" (the window's
# top-left corner is where it was at start), "centred" (the window's frame in
# the middle of the screen). A row that proves a key does
# nothing ends with a key whose result would differ if it had done something.
GERMAN_ROWS = [
    ("start-up: centred, Edit1 focused, its start text wholly selected", [],
     {"Edit1": START_TEXT, "selection": (0, len(START_TEXT)), "focus": "Edit1", "Label1": "." * 36,
      **tallies(0, 0, 0, 0, 0, 0), "gesamtLB": "0", "ergebnisLB": "0", "dezimal": "2", "checked": 0,
      "client": "compact", "msgbox": None, "centred": True}),
    ("the first digits replace the start text", [("type", "122")],
     {"Edit1": "122", "Label1": "1,66", "ergebnisLB": "1,66", **tallies(1, 2, 0, 0, 0, 0), "gesamtLB": "3",
      "selection": (3, 3)}),
    ("Ctrl+A and a letter do nothing: the 3 lands after 122", [("key", "ctrl+a"), ("type", "x3")],
     {"Edit1": "1223", "Label1": "2,00", **tallies(1, 2, 1, 0, 0, 0), "gesamtLB": "4", "selection": (4, 4),
      "msgbox": None}),
    ("Backspace takes the last grade, its tally keeps the count", [("key", "BackSpace")],
     {"Edit1": "122", "Label1": "1,66", **tallies(1, 2, 1, 0, 0, 0), "gesamtLB": "3"}),
    ("the rounding switch rounds, keeps the grades, all selected", [("click", "rundenCB")],
     {"checked": 1, "Label1": "1,67", "ergebnisLB": "1,67", "Edit1": "122", "focus": "Edit1",
      "selection": (0, 3)}),
    ("a digit after End is added, not replacing the grades", [("key", "End"), ("type", "5")],
     {"Edit1": "1225", "Label1": "2,50", **tallies(1, 2, 1, 0, 1, 0), "gesamtLB": "4"}),
    ("a digit typed into the decimals box chooses that item", [("key", "Tab", "Tab", "Tab"), ("type", "3")],
     {"dezimal": "3", "Label1": "2,500", "ergebnisLB": "2,500", "focus": "Edit1", "selection": (0, 4),
      "dezimal highlight": False}),
    ("Shift+Insert pastes from the X clipboard", [("key", "End"), ("clipboard", "66"), ("key", "shift+Insert")],
     {"Edit1": "122566", "Label1": "3,667", **tallies(1, 2, 1, 0, 1, 0), "gesamtLB": "6"}),
    ("a pasted letter: the error box, the displays kept", [("clipboard", "h"), ("key", "shift+Insert")],
     {"msgbox": ERROR_H, "Edit1": "122566h", "Label1": "3,667", "ergebnisLB": "3,667", "gesamtLB": "6",
      **tallies(1, 2, 1, 0, 1, 0)}),
    ("Enter closes the error box; focus and caret as they were", [("msgbox-key", "Return")],
     {"msgbox": None, "focus": "Edit1", "selection": (7, 7), "Edit1": "122566h"}),
    ("the clear button empties everything; Label1 keeps the format", [("click", "BitBtn2")],
     {"Edit1": "", "Label1": "0,000", "ergebnisLB": "0", **tallies(0, 0, 0, 0, 0, 0), "gesamtLB": "0",
      "focus": "Edit1"}),
    ("typing after the clear", [("type", "34")],
     {"Edit1": "34", "Label1": "3,500", **tallies(0, 0, 1, 1, 0, 0), "gesamtLB": "2"}),
    ("Escape clears", [("key", "Escape")],
     {"Edit1": "", "Label1": "0,000", "ergebnisLB": "0", **tallies(0, 0, 0, 0, 0, 0), "gesamtLB": "0"}),
    ("typing again", [("type", "56")],
     {"Edit1": "56", "Label1": "5,500", **tallies(0, 0, 0, 0, 1, 1)}),
    ("Escape in the decimals box clears too", [("key", "Tab", "Tab", "Tab", "Escape")],
     {"Edit1": "", **tallies(0, 0, 0, 0, 0, 0), "gesamtLB": "0", "focus": "Edit1", "dezimal": "3",
      "dezimal highlight": False}),
    ("the details button shows the details", [("click", "detailsBtn")],
     {"client": "expanded", "corner": True}),
    ("and hides them again", [("click", "detailsBtn")],
     {"client": "compact", "corner": True}),
    # A second click that comes quickly is a press too: the clear button
    # takes the keyboard, as a click on it with the input already empty does.
    ("a double click on the clear button: the second click presses it again", [("type", "3"),
                                                                              ("double-click", "BitBtn2")],
     {"Edit1": "", **tallies(0, 0, 0, 0, 0, 0), "gesamtLB": "0", "focus": "BitBtn2"}),
    ("Tab from the clear button goes back to the grade input", [("key", "Tab")],
     {"focus": "Edit1", "Edit1": ""}),
    # The decimals list: Enter on it when it is open takes the item the
    # pointer or the opening highlighted; on the closed box it does nothing.
    ("grades again for the decimals box", [("type", "1225")],
     {"Edit1": "1225", "Label1": "2,500", "dezimal": "3", "checked": 1}),
    # The next row's answer comes after Enter's: a box or an opened list
    # would keep Alt+Down from opening it, a recalculation would have taken
    # the keyboard to the grade input.
    ("Enter on the closed decimals box changes nothing", [("key", "Tab", "Tab", "Tab", "Return")],
     {"focus": "dezimal", "dropped": False, "dezimal": "3", "Label1": "2,500", "msgbox": None}),
    ("Alt+Down opens the decimals list", [("key", "alt+Down")],
     {"dropped": True, "focus": "dezimal", "dezimal": "3", "Label1": "2,500", "msgbox": None}),
    ("Enter takes the highlighted item, closes the list and recalculates",
     [("hover-item", 4), ("key", "Return"), ("pointer-away",)],
     {"dropped": False, "dezimal": "5", "Label1": "2,50000", "ergebnisLB": "2,50000", "focus": "Edit1",
      "selection": (0, 4), "msgbox": None}),
    ("keypad Enter on the list opened by F4 likewise",
     [("key", "Tab", "Tab", "Tab", "F4"), ("hover-item", 2), ("key", "KP_Enter"), ("pointer-away",)],
     {"dropped": False, "dezimal": "3", "Label1": "2,500", "focus": "Edit1", "msgbox": None}),
    # The next row's answer comes after Enter's: a recalculation would have
    # taken the keyboard to the grade input, and Shift+Tab from there to
    # another control.
    ("Enter on the item already current closes the list and changes nothing: the keyboard stays in the box",
     [("key", "Tab", "Tab", "Tab", "alt+Down", "Return")],
     {"dropped": False, "dezimal": "3", "Label1": "2,500", "focus": "dezimal"}),
    ("Shift+Tab from the decimals box goes back to the grade input, all selected",
     [("key", "shift+Tab", "shift+Tab", "shift+Tab")],
     {"focus": "Edit1", "selection": (0, 4)}),
    # A paste into the one-character decimals text keeps the first character.
    ("Ctrl+V into the decimals box", [("clipboard", "75"), ("key", "Tab", "Tab", "Tab", "ctrl+v")],
     {"dezimal": "7", "Label1": "2,5000000", "focus": "Edit1", "msgbox": None}),
    ("Shift+Insert into the decimals box", [("clipboard", "46"), ("key", "Tab", "Tab", "Tab", "shift+Insert")],
     {"dezimal": "4", "Label1": "2,5000", "focus": "Edit1", "msgbox": None}),
    ("Einfügen from the decimals box's context menu",
     [("clipboard", "53"), ("key", "Tab", "Tab", "Tab"), ("right-click", "dezimal"), ("menu-key", "i")],
     {"dezimal": "5", "Label1": "2,50000", "focus": "Edit1", "msgbox": None}),
    # Announced all the same: the recalculation gives the grade input the
    # keyboard, the sign that the paste was handled.
    ("a paste after the one character adds nothing", [("key", "Tab", "Tab", "Tab", "End", "shift+Insert")],
     {"dezimal": "5", "Label1": "2,50000", "msgbox": None, "focus": "Edit1"}),
    # Entering the grade input: a left click places the caret, every other way
    # from another control selects all its text.
    ("a left click into the grade input from another control places the caret",
     [("key", "Tab"), ("click", "Edit1")],
     {"focus": "Edit1", "selection": (4, 4)}),
    ("a right click into it from another control selects all",
     [("key", "Tab"), ("right-click", "Edit1"), ("menu-key", "Escape")],
     {"focus": "Edit1", "selection": (0, 4), "Edit1": "1225"}),
    ("the info button pressed while another control has the focus selects all",
     [("key", "End", "Tab"), ("click", "SpeedButton1"), ("close", "Info")],
     {"focus": "Edit1", "selection": (0, 4), "Edit1": "1225"}),
]

ENGLISH_ROWS = [
    ("start-up in English", [], {"Edit1": START_TEXT, "Label1": "." * 36}),
    ("the decimal point follows the regional settings", [("type", "122")],
     {"Edit1": "122", "Label1": "1.66", "ergebnisLB": "1.66"}),
]

# Controls whose hint does not change, with the hint as resources/Unit1.ui
# gives it. The pointer rests on the decimals box's edit field, a tool of its
# own that must show the box's hint.
TOOL_TIPS = {
    "Edit1": "Eingabe der Zahlen von 1 bis 6",
    "BitBtn2": "Eingaben löschen",
    "dezimal": "Anzahl der Stellen nach dem Komma",
}
TIP_DELAYS = {"initial": 500, "autopop": 2500}

# Client heights at 96 dpi; they scale like everything else.
CLIENT_HEIGHTS = {"compact": 112, "expanded": 262}
CLIENT_WIDTH = 359


def scaled(length, dpi):
    """As MulDiv(length, dpi, 96): rounded half away from zero."""
    return (length * dpi + 48) // 96


class Run:
    def __init__(self, args, env, report, language):
        self.args = args
        self.language = language
        self.report = report
        self.program = Program([args.exe], TITLE, env=env, names=control_names(args.layout), probe_exe=args.probe)
        self.corner = self.program.snapshot().frame[:2]
        self.screen = tuple(int(f) for f in self.program.probe.records("screen")[0][1:3])

    def differences(self, expected, snapshot):
        found = []
        for key, want in expected.items():
            if key == "focus":
                have = snapshot.focus
            elif key == "selection":
                have = snapshot.controls["Edit1"].selection
            elif key == "dezimal highlight":
                start, end = snapshot.controls["dezimal"].selection
                have = start != end
            elif key == "dropped":
                have = snapshot.controls["dezimal"].dropped
            elif key == "checked":
                have = snapshot.controls["rundenCB"].checked
            elif key == "client":
                want = (scaled(CLIENT_WIDTH, self.args.dpi), scaled(CLIENT_HEIGHTS[want], self.args.dpi))
                have = snapshot.client
            elif key == "msgbox":
                boxes = snapshot.msgboxes
                have = (tuple(boxes[0][k] for k in ("caption", "text", "icon", "buttons")) if boxes else None)
            elif key == "corner":
                have = snapshot.frame[:2] == self.corner
            elif key == "centred":
                left, top, width, height = snapshot.frame
                have = (left, top) == ((self.screen[0] - width) // 2, (self.screen[1] - height) // 2)
            else:
                have = snapshot.text(key)
            if have != want:
                found.append(f"{key}: {have!r}, expected {want!r}")
        return found

    def act(self, action):
        kind, *values = action
        if kind == "type":
            self.program.type(*values)
        elif kind == "key":
            self.program.keys(*values)
        elif kind == "click":
            self.program.click(*values)
        elif kind == "double-click":
            self.program.double_click(*values)
        elif kind == "clipboard":
            self.program.set_clipboard(*values)
        elif kind == "msgbox-key":
            box = self.program.snapshot().msgboxes[0]
            self.program.keys(*values, xwindow=box["xwindow"])
        elif kind == "right-click":
            self.program.right_click(*values)
            wait_for(self.program.snapshot, lambda s: [] if s.menus else ["no context menu"])
        elif kind == "menu-key":
            self.program.menu_keys(*values)
            wait_for(self.program.snapshot, lambda s: ["the menu is open"] if s.menus else [])
        elif kind == "hover-item":
            self.program.hover_item(*values)
        elif kind == "pointer-away":
            self.program.pointer_away()
        elif kind == "close":
            self.program.close_window(*values)
        else:
            raise ValueError(kind)

    def rows(self, rows):
        for what, actions, expected in rows:
            try:
                for action in actions:
                    self.act(action)
                found = wait_for(self.program.snapshot, lambda s: self.differences(expected, s))
            except (RuntimeError, KeyError, IndexError, subprocess.CalledProcessError) as error:
                found = [f"{type(error).__name__}: {error}"]
            self.report.differences(what, found)

    def screenshot(self, name):
        if not self.args.screenshots:
            return
        snapshot = self.program.snapshot()
        x, y = snapshot.origin
        width, height = snapshot.client
        path = f"{self.args.screenshots}/{name}-{self.args.dpi}dpi.png"
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
                       check=True, timeout=30)

    def close(self):
        self.report.differences(f"{self.language}: Alt+F4 on the main window ends the program cleanly",
                                close_by_keys(self.program))


def designed_places(ui_file):
    """Each control's place in the main window's client area at 96 dpi, from
    the Designer file both programs are built from: name -> (kind, parent,
    x, y, width, height)."""
    places = {}

    def walk(widget, parent, left, top):
        for child in widget.findall("widget"):
            rect = child.find("property[@name='geometry']/rect")
            x, y, width, height = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
            name = child.get("name")
            places[name] = (child.get("class"), parent, left + x, top + y, width, height)
            walk(child, name, left + x, top + y)

    walk(ET.parse(ui_file).getroot().find("widget"), None, 0, 0)
    return places


def inside(inner, outer):
    return (inner.wx >= outer.wx and inner.wy >= outer.wy and inner.wx + inner.width <= outer.wx + outer.width
            and inner.wy + inner.height <= outer.wy + outer.height)


def layout_differences(snapshot, places, dpi, tolerance):
    """Every control at its designed place and size, scaled from 96 dpi;
    labels size themselves to their captions, so only their left, top and
    height are fixed. Nothing clipped: each control inside its group or
    panel, each group inside the client area, no two labels overlapping."""
    found = []
    for name, (kind, parent, x, y, width, height) in places.items():
        control = snapshot.controls.get(name)
        if control is None:
            found.append(f"{name}: missing")
            continue
        want = [("left", x, control.wx), ("top", y, control.wy), ("height", height, control.height)]
        if kind != "QLabel":
            want.append(("width", width, control.width))
        for what, designed, have in want:
            if abs(have - scaled(designed, dpi)) > tolerance:
                found.append(f"{name}: {what} {have}, expected {scaled(designed, dpi)}")
        if parent and name != "textRT" and not inside(control, snapshot.controls[parent]):
            found.append(f"{name}: not inside {parent}")
        if parent is None and (control.wx + control.width > snapshot.client[0]
                               or control.wy + control.height > snapshot.client[1]):
            if snapshot.client[1] >= scaled(CLIENT_HEIGHTS["expanded"], dpi):
                found.append(f"{name}: outside the client area")
    labels = [snapshot.controls[n] for n, p in places.items() if p[0] == "QLabel" and n in snapshot.controls]
    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            if a.parent == b.parent and (a.wx < b.wx + b.width and b.wx < a.wx + a.width
                                         and a.wy < b.wy + b.height and b.wy < a.wy + a.height):
                found.append(f"labels overlap: {a.text!r} and {b.text!r}")
    return found


def layout_rows(run, places):
    """Compact and expanded: the client heights and every control's place."""
    tolerance = 0 if run.args.dpi == 96 else 1
    for state, clicks in (("compact", []), ("expanded", ["detailsBtn"]), ("compact", ["detailsBtn"])):
        for name in clicks:
            run.program.click(name)
        found = wait_for(run.program.snapshot, lambda s: run.differences({"client": state, "corner": True}, s))
        if not found:
            found = layout_differences(run.program.snapshot(), places, run.args.dpi, tolerance)
        run.report.differences(f"{state} at {run.args.dpi} dpi: client size and every control's place", found)
        if state == "expanded":
            run.screenshot("expanded")


def tips_showing(texts, shown):
    """Differences of a reading of the tool tips from these texts shown;
    leaves the shown tips in `shown`."""
    def differences(tips):
        shown[:] = [tip for tip in tips if tip.visible]
        have = [tip.text for tip in shown]
        return [] if have == texts else [f"tips shown: {have!r}, expected {texts!r}"]
    return differences


def tooltip_rows(run):
    """The pointer resting on a control shows its hint in a tool tip with the
    program's delays, and the tip goes away again on its own."""
    program = run.program
    for name, hint in TOOL_TIPS.items():
        shown = []
        try:
            program.hover(name)
            found = wait_for(program.tooltips, tips_showing([hint], shown), timeout=20)
            if not found:
                delays = {"initial": shown[0].initial, "autopop": shown[0].autopop}
                if delays != TIP_DELAYS:
                    found.append(f"delays {delays}, expected {TIP_DELAYS}")
                found += wait_for(program.tooltips, tips_showing([], shown), timeout=10)
        except (RuntimeError, KeyError, subprocess.CalledProcessError) as error:
            found = [f"{type(error).__name__}: {error}"]
        finally:
            program.pointer_away()
        run.report.differences(f"the pointer on {name} shows {hint!r} for a while", found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", default=os.environ.get("QUOTIENTLING_PROBE_EXE"))
    parser.add_argument("--layout", required=True)
    parser.add_argument("--ui", required=True)
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    places = designed_places(args.ui)

    runs = [("German", constants.GERMAN, GERMAN_ROWS if args.dpi == 96 else GERMAN_ROWS[:2])]
    if args.dpi == 96:
        runs.append(("English", ENGLISH, ENGLISH_ROWS))

    def body(report):
        for language, env, rows in runs:
            run = Run(args, env, report, language)
            try:
                run.rows(rows)
                if env is constants.GERMAN:
                    run.screenshot("compact")
                    layout_rows(run, places)
                    tooltip_rows(run)
            finally:
                run.close()

    Report().run(body)


if __name__ == "__main__":
    main()
