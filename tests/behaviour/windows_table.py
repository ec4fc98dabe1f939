#!/usr/bin/env python3
"""The behaviour table (main_window.toml) through the Windows program under
wine: every action as real X key and pointer events, everything read back
from outside, by the probe (tests/win32/probe*.cpp): the texts by
WM_GETTEXT, the keyboard by GetGUIThreadInfo, the hint and the announcement
as a screen reader reads them through MSAA, the error box and the info
window as the probe finds them, the clipboard through the X clipboard that
wine hands it to.

    windows_table.py --front-end NAME --exe Quotientling.exe --probe probe.exe
                     --layout Unit1_layout.h --info-layout infobox_unit_layout.h

Run it inside a wine session (tests/harness/wine-session.sh run -- ...) with
a printer (tests/print/private-cups.sh), since a row cancels the print
dialog.

Where the table's action meets something this program does otherwise:
- "copy" and "print" click their buttons, which only the details show: with
  the details hidden the driver shows them by a click on the details
  button first and hides them again afterwards, as a user of the mouse does.
- "close-info" is the info window's close box: without a window manager on
  the session's display, the WM_DELETE_WINDOW a window manager sends for it.
- "click" on a frame (a group box, the panel) lands on the frame itself, the
  point of it nearest its middle that no control inside covers.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "harness"))
from harness import Program, Report, Snapshot, behaviour, constants, control_names, wait_for, x11  # noqa: E402
from harness.windows import close_by_keys, height_name, own_point, uncovered_point  # noqa: E402

TITLE, TITLE_INFO = constants.TITLE_MAIN, constants.TITLE_INFO
INFO = "AboutBox."
# The program's label for announcements, outside the layout's IDs.
ANNOUNCER_ID = 0x7F01
# What the clipboard holds before a press of the copy button, so that only
# that press can put the report there.
BEFORE_COPYING = "vor dem Kopieren"
# Wine names its dialogs in the language the prefix was made with.
PRINT_DIALOG_TITLES = ("Drucken", "Print")


def characters(text, units):
    """A position in UTF-16 units, as an edit control counts, in characters."""
    return len(text.encode("utf-16-le")[:2 * units].decode("utf-16-le", "ignore"))


class WindowsDriver:
    """The Windows program as the table's user meets it."""

    def __init__(self, args):
        self.args = args
        self.names = control_names(args.layout)
        self.info_names = control_names(args.info_layout)
        self.program = None
        self.clipboard_lines = None
        # The window the keyboard was last given to by a click: the keys
        # go there, as they go where the user last clicked.
        self.keyboard = TITLE

    # --- the driver's four methods ------------------------------------------
    def start(self):
        self.program = Program([self.args.exe], TITLE, env=constants.GERMAN, names=self.names,
                               probe_exe=self.args.probe)
        self.clipboard_lines = None
        self.keyboard = TITLE

    def close(self):
        return close_by_keys(self.program)

    def do(self, action):
        kind, *values = action
        getattr(self, "do_" + kind.replace("-", "_"))(*values)

    def read(self, keys):
        snapshot = self.program.snapshot()
        seen = {}
        accessible = self.accessible() if {"hint", "announcement"} & set(keys) else {}
        for key in keys:
            if key == "focus":
                seen[key] = self.focus_name(snapshot)
            elif key == "selection":
                edit1 = snapshot.controls["Edit1"]
                seen[key] = [characters(edit1.text, position) for position in edit1.selection]
            elif key == "checked":
                seen[key] = bool(snapshot.controls["rundenCB"].checked)
            elif key == "dropped":
                seen[key] = snapshot.controls["dezimal"].dropped
            elif key == "height":
                seen[key] = height_name(snapshot.client[1])
            elif key == "error":
                seen[key] = self.error(snapshot)
            elif key == "info":
                seen[key] = "shown" if self.info_shown() else "hidden"
            elif key == "hint":
                seen[key] = accessible.get(str(self.id_of("rundenCB")), (None, None))[1]
            elif key == "announcement":
                seen[key] = accessible.get(str(ANNOUNCER_ID), ("", None))[0]
            elif key == "clipboard":
                seen[key] = self.clipboard_lines
            elif key.startswith(INFO):
                seen[key] = self.info_snapshot().text(key[len(INFO):]) if self.info_shown() else None
            else:
                seen[key] = snapshot.text(key)
        return seen

    # --- actions --------------------------------------------------------------
    def do_type(self, text):
        x11.type_text(text, window=self.keyboard_window())

    def do_key(self, *keys):
        x11.keys(*keys, window=self.keyboard_window())

    def do_click(self, name, button=1, repeat=1):
        x, y = self.point_of(name)
        window = self.x_window(TITLE_INFO if name.startswith(INFO) else TITLE)
        self.keyboard = TITLE_INFO if name.startswith(INFO) else TITLE
        x11.focus(window)
        x11.click(x, y, button=button, repeat=repeat)
        if button == 1:
            x11.pointer_away()

    def do_double_click(self, name):
        self.do_click(name, repeat=2)

    def do_right_click(self, name):
        self.do_click(name, button=3)
        if wait_for(self.program.snapshot, lambda s: [] if s.menus else ["no context menu"]):
            raise behaviour.ActionFailed(f"a right click on {name} opened no context menu")

    def do_close_menu(self):
        # Keys for an open menu go to whatever has the keyboard: a focus
        # change would close it another way.
        x11.keys("Escape")
        if wait_for(self.program.snapshot, lambda s: ["the menu is open"] if s.menus else []):
            raise behaviour.ActionFailed("Escape left the context menu open")

    def do_clipboard(self, text):
        self.program.set_clipboard(text)

    def do_hover_item(self, index):
        self.program.hover_item(index)

    def do_pointer_away(self):
        x11.pointer_away()

    def do_error_key(self, *keys):
        boxes = self.program.snapshot().msgboxes
        if not boxes:
            raise behaviour.ActionFailed("no error box to press keys in")
        x11.keys(*keys, window=boxes[0]["xwindow"])

    def do_close_info(self):
        window = self.x_window(TITLE_INFO)
        if not window:
            raise behaviour.ActionFailed("no info window to close")
        x11.close_window(window)

    def do_copy(self):
        """A mark on the clipboard, one click on the copy button, and the
        clipboard read once the program has replaced the mark."""
        self.program.set_clipboard(BEFORE_COPYING)
        self.with_details(lambda: self.do_click("kopierenBtn"))
        text = []

        def replaced():
            text[:] = [x11.read_clipboard()]
            # Read while wine takes the X clipboard over, it can be empty.
            return [] if text[0] and text[0] != BEFORE_COPYING else ["the mark is still on the clipboard"]

        if wait_for(lambda: None, lambda _: replaced()):
            self.clipboard_lines = None
            raise behaviour.ActionFailed(f"the copy button left the clipboard as it was ({text[0]!r})")
        self.clipboard_lines = text[0].replace("\r\n", "\n").split("\n")

    def do_print(self, outcome):
        if outcome != "cancel":
            raise behaviour.Unsupported(f"print {outcome!r}: only a cancelled print dialog is driven here")

        def dialog():
            boxes = self.program.snapshot().msgboxes
            return next((box for box in boxes if box["caption"] in PRINT_DIALOG_TITLES), None)

        def press_and_cancel():
            self.do_click("druckBtn")
            found = []
            if wait_for(dialog, lambda box: found.append(box) or ([] if box else ["no print dialog"]), timeout=20):
                boxes = self.program.snapshot().msgboxes
                raise behaviour.ActionFailed(f"no print dialog after the print button; boxes: {boxes!r}")
            x11.keys("Escape", window=found[-1]["xwindow"])
            if wait_for(dialog, lambda box: ["the print dialog is still open"] if box else []):
                raise behaviour.ActionFailed("Escape left the print dialog open")

        self.with_details(press_and_cancel)

    # --- reading ---------------------------------------------------------------
    def id_of(self, name):
        return next(i for i, n in self.names.items() if n == name)

    def x_window(self, title):
        if title == TITLE:
            return self.program.xwindow
        window_class = constants.CLASS_INFO if title == TITLE_INFO else None
        for record in self.program.probe.records("windows"):
            if record[0] == "window" and record[5] == title and record[4] == window_class:
                return int(record[2])
        return None

    def keyboard_window(self):
        """Where the keys go: the window last clicked, while it is shown."""
        if self.keyboard == TITLE_INFO:
            window = self.x_window(TITLE_INFO)
            if window and self.info_shown():
                return window
            self.keyboard = TITLE
        return self.program.xwindow

    def info_shown(self):
        for record in self.program.probe.records("toplevel", TITLE_INFO):
            if record[0] == "toplevel" and record[2] == constants.CLASS_INFO:
                return record[3] == "1"
        return False

    def info_snapshot(self):
        return Snapshot(self.program.probe.records("state", TITLE_INFO, 0), self.info_names)

    def point_of(self, name):
        if name.startswith(INFO):
            return own_point(self.info_snapshot(), name[len(INFO):])
        snapshot = self.program.snapshot()
        if name == "background":
            point = uncovered_point(snapshot)
            if not point:
                raise behaviour.Unsupported("every point of the main window is covered by a control")
            return snapshot.origin[0] + point[0], snapshot.origin[1] + point[1]
        return own_point(snapshot, name)

    def focus_name(self, snapshot):
        """The control with the keyboard, by its layout name: the main
        window's, or the info window's with "AboutBox." (one thread holds
        both, so GetGUIThreadInfo names the one focused control)."""
        if snapshot.focus is None or not snapshot.focus.startswith("("):
            return snapshot.focus
        if self.info_shown():
            info = self.info_snapshot()
            for name, control in info.controls.items():
                if control.hwnd == snapshot.focus_handle:
                    return INFO + name
        return snapshot.focus

    def error(self, snapshot):
        """The text of the program's error box, "" for none; a box of
        another kind (another caption, icon or buttons) shows as all it
        holds, so that it fails the row."""
        boxes = snapshot.msgboxes
        if not boxes:
            return ""
        box = boxes[0]
        if (box["caption"], box["icon"], box["buttons"]) == (TITLE, constants.BOX_ICON, constants.BOX_BUTTONS):
            return box["text"]
        return repr(tuple(box[k] for k in ("caption", "text", "icon", "buttons")))

    def accessible(self):
        """ID -> (name, description) of the main window's controls, as a
        screen reader reads them through MSAA."""
        return {fields[1]: (fields[5], fields[6]) for fields in self.program.probe.records("acc", TITLE)
                if fields[0] == "acc"}

    def with_details(self, press):
        """Runs press() with the details shown, as they were afterwards."""
        hidden = height_name(self.program.snapshot().client[1]) == "compact"
        if hidden:
            self.do_click("detailsBtn")
            if wait_for(self.program.snapshot,
                        lambda s: [] if s.controls["kopierenBtn"].visible else ["the details stay hidden"]):
                raise behaviour.ActionFailed("the details button did not show the details")
        try:
            press()
        finally:
            if hidden:
                self.do_click("detailsBtn")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--front-end", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", default=os.environ.get("QUOTIENTLING_PROBE_EXE"))
    parser.add_argument("--layout", required=True)
    parser.add_argument("--info-layout", required=True)
    args = parser.parse_args()
    Report().run(lambda report: behaviour.run(report, args.front_end, WindowsDriver(args)))


if __name__ == "__main__":
    main()
