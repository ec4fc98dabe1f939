#!/usr/bin/env python3
"""The behaviour table (main_window.toml) on the Linux program: every action
as its user does it, with real X events under openbox and a German keyboard,
and everything read back from outside over the accessibility bus, as a
screen reader reads it (atspi_reader.py).

Usage: linux_table.py PROGRAM   (tests/harness/h x-session --openbox --keyboard de --
       tests/print/private-cups.sh -- dbus-run-session -- ...)

Where this program's user does something otherwise than the table's words:
- ["copy"] and ["print", ...] click the buttons of the details group; in the
  compact window that group is hidden and its buttons cannot be clicked, so
  there the user takes their keys (Strg+Umschalt+C, Strg+P).
- ["close-menu"] is Escape to the context menu; ["error-key", K] and the
  print dialog's cancel are keys to those windows once they show.
- The info window's close box is the WM_DELETE_WINDOW openbox sends for it."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "harness"))
sys.path.insert(0, HERE)

from harness import Program, Report, behaviour, constants, x11  # noqa: E402
from harness.behaviour import Unsupported  # noqa: E402
from harness.waits import until  # noqa: E402

import atspi_reader  # noqa: E402

# The copy's mark: what the clipboard holds until the program has replaced it.
MARK = "(the clipboard before the copy)"
TOOL_KEYS = {"kopierenBtn": "ctrl+shift+c", "druckBtn": "ctrl+p"}


class LinuxDriver:
    def __init__(self, program, reader):
        self.command, self.reader = program, reader
        self.program = None
        self.controls = reader.controls

    # --- the program's life --------------------------------------------------
    def start(self):
        self.reader.forget()
        self.clipboard_lines = None
        self.program = Program([self.command], constants.TITLE_MAIN,
                               env={**constants.GERMAN, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.reader.pid = self.program.pid
        # Ready for keys once readers see it and the window manager has
        # given it the keyboard; where the program put it is the rows' to read.
        if not self.reader.wait(lambda: self.reader.window("Form1") is not None and
                                self._x_focus() == self.program.xwindow, 20):
            raise RuntimeError("the main window did not show on the accessibility bus with the X keyboard focus")

    def close(self):
        problems = self.program.close()
        self.reader.pid = None
        return problems

    # --- where things are ----------------------------------------------------
    def _object(self, name, seconds=10):
        """The control's object once its window shows it."""
        window = name.split(".", 1)[0] if "." in name else "Form1"
        found = {}

        def shown():
            found.update(self.reader.controls_of(window)[0])
            # Captions are kept from readers' review (not "showing") but
            # are on the screen all the same.
            if name not in found:
                return False
            try:
                return self.reader.extents(found[name])[2] > 0
            except Exception:
                return False

        if not self.reader.wait(shown, seconds):
            raise RuntimeError(f"{name} is not shown")
        return found[name]

    def _middle(self, name):
        """The middle of a control, or where its own controls cover that,
        the point of it nearest the middle that none of them covers (a
        click on a group box's frame)."""
        x, y, width, height = self.reader.extents(self._object(name))
        control = self.controls[name]
        dx, dy = self._free_point(control, control.children, control.width, control.height)
        return x + dx, y + dy

    def _background(self):
        """The point of the compact main window nearest its middle that no
        control covers."""
        window = self.controls["Form1"]
        band = self.controls["GroupBox3"].y
        dx, dy = self._free_point(window, [c for c in window.children if c.y < band], window.width, band)
        wx, wy, _, _ = self.reader.extents(self.reader.window("Form1"))
        return wx + dx, wy + dy

    @staticmethod
    def _free_point(control, covering, width, height, margin=3):
        def free(x, y):
            return all(x < c.x - control.x - margin or x > c.x - control.x + c.width + margin or
                       y < c.y - control.y - margin or y > c.y - control.y + c.height + margin for c in covering)

        points = [(x, y) for y in range(margin, height - margin) for x in range(margin, width - margin)
                  if free(x, y)]
        if not points:
            raise RuntimeError(f"{control.name} has no point of its own to click")
        return min(points, key=lambda p: (p[0] - width // 2) ** 2 + (p[1] - height // 2) ** 2)

    def _xwindow(self, title, other_than=()):
        found = [w for w in x11.windows_named(f"^{title}$") if w not in other_than]
        return found[0] if found else None

    def _x_focus(self):
        text = x11.output("xdotool", "getwindowfocus")
        return int(text) if text.strip().isdigit() else 0

    def _wait_x_focus(self, xwindow, seconds=5):
        """Keys go where the X focus is: after a click that activates a
        window, the window manager gives it the focus a moment later (unless
        the click closed it, as OK does)."""
        if xwindow:
            until(lambda: self._x_focus() == xwindow or not self._viewable(xwindow), seconds, interval=0.05)

    @staticmethod
    def _viewable(xwindow):
        return "Map State: IsViewable" in x11.output("xwininfo", "-id", xwindow)

    def _window_of(self, name):
        if name.startswith("AboutBox."):
            return self._xwindow(constants.TITLE_INFO)
        return self.program.xwindow

    def _program_popups(self):
        """The program's visible windows without a window manager's frame:
        menus and lists that are open."""
        ids = x11.output("xdotool", "search", "--onlyvisible", "--pid", self.program.pid).split()
        known = set(x11.stacking())
        return [int(w) for w in ids if w.isdigit() and int(w) not in known and self._override(int(w))]

    @staticmethod
    def _override(window):
        return "Override Redirect State: yes" in x11.output("xwininfo", "-id", window)

    # --- actions ---------------------------------------------------------------
    def do(self, action):
        kind, args = action[0], action[1:]
        self.reader.settle()
        if kind == "type":
            self._keys_ready()
            x11.type_text(args[0])
        elif kind == "key":
            self._keys_ready()
            x11.keys(*args)
        elif kind in ("click", "right-click", "double-click"):
            self._click(args[0], button=3 if kind == "right-click" else 1, repeat=2 if kind == "double-click" else 1)
        elif kind == "close-menu":
            if not until(lambda: self._program_popups(), 5, interval=0.05):
                raise RuntimeError("no context menu opened")
            x11.keys("Escape")
            until(lambda: not self._program_popups(), 5, interval=0.05)
        elif kind == "clipboard":
            self.program.set_clipboard(args[0])
        elif kind == "hover-item":
            self._hover_item(int(args[0]))
        elif kind == "pointer-away":
            x11.pointer_away()
        elif kind == "error-key":
            box = self._error_box()
            x11.keys(args[0], window=box)
            until(lambda: box not in x11.windows_named(f"^{constants.TITLE_MAIN}$"), 10, interval=0.05)
            self._wait_x_focus(self.program.xwindow)
        elif kind == "close-info":
            info = self._wait_xwindow(constants.TITLE_INFO)
            x11.close_window(info)
            until(lambda: not x11.windows_named(f"^{constants.TITLE_INFO}$"), 10, interval=0.05)
        elif kind == "copy":
            self._copy()
        elif kind == "print":
            self._print(args[0])
        else:
            raise Unsupported(f"no such action here: {kind}")

    def _keys_ready(self):
        """Keys typed while the focus is between windows (a box just closed)
        would go nowhere: they wait until one of the program's windows has it."""
        mine = {self.program.xwindow, *x11.windows_named(f"^{constants.TITLE_MAIN}$"),
                *x11.windows_named(f"^{constants.TITLE_INFO}$")}
        until(lambda: self._x_focus() in mine, 5, interval=0.05)

    def _click(self, name, button=1, repeat=1):
        if name == "background":
            x, y = self._background()
            xwindow = self.program.xwindow
        else:
            x, y = self._middle(name)
            xwindow = self._window_of(name)
        x11.click(x, y, button=button, repeat=repeat)
        self._wait_x_focus(xwindow)

    def _wait_xwindow(self, title, other_than=(), seconds=10):
        found = []
        if not until(lambda: found.append(self._xwindow(title, other_than)) or found[-1], seconds, interval=0.05):
            raise RuntimeError(f"no window {title!r} showed")
        return found[-1]

    def _error_box(self):
        return self._wait_xwindow(constants.TITLE_MAIN, other_than=(self.program.xwindow,))

    def _hover_item(self, index):
        """The pointer onto item `index` of the open list, found by its text."""
        wanted = self.controls["dezimal"]
        items = []

        def open_items():
            source = self.reader.focus_source
            items[:] = []
            if source is None:
                return False
            for accessible in self.reader._walk(source):
                try:
                    if accessible.get_role_name() == "list item" and self.reader.showing(accessible):
                        items.append(accessible)
                except Exception:
                    continue
            return len(items) > index

        if not self.reader.wait(open_items, 5):
            raise RuntimeError(f"the decimals list shows no item {index} ({wanted.name})")
        x, y, width, height = self.reader.extents(items[index])
        x11.xdotool("mousemove", "--sync", x + width // 2, y + height // 2)

    def _press_tool(self, name):
        """A tool button of the details group: clicked where it shows, else
        its key."""
        if self._details_shown():
            self._click(name)
        else:
            self._keys_ready()
            x11.keys(TOOL_KEYS[name])

    def _details_shown(self):
        window = self.reader.window("Form1")
        return window is not None and self.reader.extents(window)[3] > self.controls["GroupBox3"].y

    def _copy(self):
        """A mark first, the copy pressed once, then the clipboard read until
        the program has replaced the mark."""
        self.program.set_clipboard(MARK)
        self._press_tool("kopierenBtn")
        seen = []
        until(lambda: seen.append(x11.read_clipboard()) or seen[-1] not in (MARK, ""), 10, interval=0.1)
        self.program.clipboard.release()
        self.clipboard_lines = seen[-1].replace("\r\n", "\n").split("\n") if seen else []
        if self.clipboard_lines and self.clipboard_lines[-1] == "":
            self.clipboard_lines.pop()

    def _print(self, outcome):
        if outcome != "cancel":
            raise Unsupported(f"the print dialog's outcome {outcome!r}")
        known = set(x11.stacking())
        self._press_tool("druckBtn")
        dialog = x11.new_window(known, 20)
        if dialog is None:
            raise RuntimeError("no print dialog showed")
        if x11.output("xprop", "-id", dialog, "WM_NAME").split("=", 1)[-1].strip() == f'"{constants.TITLE_MAIN}"':
            # An error box instead of the dialog: the row reads it.
            return
        x11.focus(dialog)
        x11.keys("Escape")
        until(lambda: dialog not in x11.stacking(), 10, interval=0.05)
        self._wait_x_focus(self.program.xwindow)

    # --- reading -------------------------------------------------------------
    def _focused_name(self):
        accessible = self.reader.focused()
        names = {}
        for window in ("Form1", "AboutBox"):
            for name, found in self.reader.controls_of(window)[0].items():
                names[found.path] = name
        while accessible is not None:
            try:
                if accessible.path in names:
                    return names[accessible.path]
                role = accessible.get_role_name()
                label = f"{role} {accessible.get_name()!r}"
                if role in ("frame", "dialog", "alert", "application"):
                    return f"(not a control: {label})"
                accessible = accessible.get_parent()
            except Exception:
                return "(gone)"
        return None

    def _value(self, name, accessible):
        control = self.controls[name]
        if control.kind == "QComboBox":
            for index in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(index)
                if child.get_role_name() == "text":
                    return child.get_text_iface().get_text(0, -1)
            return None
        if control.kind in ("QLineEdit", "QPlainTextEdit", "QTextEdit"):
            return accessible.get_text_iface().get_text(0, -1)
        if control.kind == "QLabel":
            # A display is named "caption: value"; the result display's row
            # of dots is told as the words of its caption's "no result yet".
            spoken = accessible.get_name()
            value = spoken.split(": ", 1)[1] if ": " in spoken else spoken
            if name == "Label1" and value == "noch kein Ergebnis":
                return control.text
            return value
        return accessible.get_name()

    def _selection(self, accessible):
        text = accessible.get_text_iface()
        if text.get_n_selections() > 0:
            chosen = text.get_selection(0)
            return sorted([chosen.start_offset, chosen.end_offset])
        caret = text.get_caret_offset()
        return [caret, caret]

    def _error(self):
        for role, name, window in self.reader.windows():
            if role == "alert":
                texts = [a.get_name() for a in self.reader._walk(window)
                         if a.get_role_name() == "label" and a.get_name()]
                return texts[0] if texts else f"(an error box without text: {name!r})"
        return ""

    def _height(self, window):
        height = self.reader.extents(window)[3]
        details = self.controls["GroupBox3"]
        if height == details.y:
            return "compact"
        if height >= details.y + details.height:
            return "expanded"
        return f"{height} pixels"

    def _hidden_group(self, name, found):
        """The group of the main window, hidden, that holds the control."""
        control = self.controls[name]
        for group in self.controls.values():
            if group.window == "Form1" and group.kind == "QGroupBox" and group.name not in found and \
                    group.x <= control.x < group.x + group.width and group.y <= control.y < group.y + group.height:
                return group.name
        return None

    def read(self, keys):
        self.reader.settle()
        found, window = self.reader.controls_of("Form1")
        seen = {}
        for key in keys:
            try:
                if key == "focus":
                    seen[key] = self._focused_name()
                elif key == "selection":
                    seen[key] = self._selection(found["Edit1"])
                elif key == "checked":
                    seen[key] = found["rundenCB"].get_state_set().contains(self.reader.Atspi.StateType.CHECKED)
                elif key == "hint":
                    seen[key] = found["rundenCB"].get_description()
                elif key == "dropped":
                    seen[key] = found["dezimal"].get_state_set().contains(self.reader.Atspi.StateType.EXPANDED)
                elif key == "height":
                    seen[key] = self._height(window)
                elif key == "error":
                    seen[key] = self._error()
                elif key == "info":
                    seen[key] = "shown" if self.reader.window("AboutBox") is not None else "hidden"
                elif key == "announcement":
                    seen[key] = self.reader.announcement
                elif key == "clipboard":
                    seen[key] = self.clipboard_lines
                elif key in found:
                    seen[key] = self._value(key, found[key])
                elif key in self.controls and self._hidden_group(key, found):
                    seen[key] = behaviour.Unreadable(
                        f"{key} is in the hidden {self._hidden_group(key, found)}, of which the program "
                        "has told readers nothing since it started")
                elif key.startswith("AboutBox."):
                    info = self.reader.controls_of("AboutBox")[0]
                    if key in info:
                        seen[key] = self._value(key, info[key])
            except Exception as error:  # an object gone between two calls: read again
                seen[key] = f"(not read: {error})"
        return seen


def body(report):
    program = sys.argv[1]
    log = tempfile.NamedTemporaryFile(prefix="quotientling-atspi.", suffix=".log", delete=False)
    bus = atspi_reader.start_bus(log)
    try:
        driver = LinuxDriver(program, atspi_reader.Reader())
        behaviour.run(report, "Linux", driver)
    finally:
        bus.terminate()
        bus.wait()
        os.unlink(log.name)


if __name__ == "__main__":
    Report().run(body)
