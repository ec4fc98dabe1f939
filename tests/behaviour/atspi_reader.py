"""The Linux program read from outside as a screen reader reads it: over the
accessibility bus (AT-SPI), its controls found by the layout's names.

Qt 6.4 gives AT-SPI no object names, so each control of resources/*.ui is
known by its kind and its place in its window, both taken from the layout
(labels size themselves to their text, so only the top-left corner counts).
What a reader is told and cannot ask for later comes as events: the
announcements, and the displays of the hidden details, which the window
keeps out of its tree while they are hidden but still reports when they
change; a changed display leads to its group, which is then read whole."""

import os
import subprocess
import time
import xml.etree.ElementTree as ET

from harness import constants
from harness.waits import until

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
LAYOUTS = (("Unit1.ui", ""), ("infobox_unit.ui", "AboutBox."))

# The roles a control of each kind may carry on the bus.
ROLES = {
    "QLineEdit": {"text", "entry"}, "QPlainTextEdit": {"text"}, "QTextEdit": {"text"},
    "QComboBox": {"combo box"}, "QCheckBox": {"check box"},
    "QPushButton": {"push button"}, "QToolButton": {"push button", "toggle button"},
    "QGroupBox": {"panel", "grouping"}, "QFrame": {"frame", "panel"}, "BevelPanel": {"frame", "panel"},
    "QLabel": {"label", "link", "image", "static"},
}


class Control:
    def __init__(self, name, kind, window, x, y, width, height, text, parent=None):
        self.name, self.kind, self.window, self.parent = name, kind, window, parent
        self.x, self.y, self.width, self.height, self.text = x, y, width, height, text
        self.children = []


def _rect(widget):
    rect = widget.find("property[@name='geometry']/rect")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height")) if rect is not None else (0, 0, 0, 0)


def _text(widget):
    for key in ("text", "plainText", "title"):
        found = widget.find(f"property[@name='{key}']/string")
        if found is not None:
            return found.text or ""
    return None


def layout_controls():
    """Every control of the two layouts by its table name, its place relative
    to its window's client area."""
    controls = {}
    for file, prefix in LAYOUTS:
        root = ET.parse(os.path.join(RESOURCES, file)).getroot().find("widget")
        window = prefix.rstrip(".") or root.get("name")

        controls[window] = Control(window, root.get("class"), window, 0, 0, *_rect(root)[2:], None)

        def visit(widget, parent, ox, oy):
            for child in widget.findall("widget"):
                x, y, w, h = _rect(child)
                control = Control(prefix + child.get("name"), child.get("class"), window, ox + x, oy + y, w, h,
                                  _text(child), parent)
                controls[control.name] = control
                controls[parent].children.append(control)
                visit(child, control.name, ox + x, oy + y)

        visit(root, window, 0, 0)
    return controls


def start_bus(log):
    """The accessibility bus of this D-Bus session (dbus-run-session), as Orca
    has it; the process, ended by the caller."""
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stdin=subprocess.DEVNULL,
                           stdout=log, stderr=subprocess.STDOUT)

    def ready():
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    if not until(ready, 10):
        bus.kill()
        raise RuntimeError("the accessibility bus did not start")
    return bus


class Reader:
    """The program's windows on the accessibility bus. Import only once the
    bus runs: the library connects to it when it is loaded."""

    def __init__(self):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.Atspi, self.context = Atspi, GLib.MainContext.default()
        self.controls = layout_controls()
        self.pid = None
        self.forget()
        # Registered before the program starts: Qt sends only the events
        # that some listener asked for.
        self.listeners = []
        for kind, handler in (("object:property-change:accessible-name", self._named),
                              ("object:state-changed:showing", self._shown),
                              ("object:state-changed:focused", self._focused)):
            listener = Atspi.EventListener.new(handler)
            listener.register(kind)
            self.listeners.append(listener)

    def forget(self):
        """A new program: nothing told yet."""
        self.announcement = None
        self.hidden_roots = []
        self.focus_source = None
        self.application = None

    # --- events --------------------------------------------------------------
    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def _mine(self, event):
        try:
            return event.source.get_process_id() == self.pid
        except Exception:
            return False

    def _named(self, event):
        if not self._mine(event):
            return
        source = event.source
        try:
            role = source.get_role_name()
            if role == "notification":
                self.announcement = source.get_name()
            elif not source.get_state_set().contains(self.Atspi.StateType.SHOWING):
                self._remember_hidden(source)
        except Exception:
            pass

    def _shown(self, event):
        if self._mine(event) and event.detail1:
            try:
                if event.source.get_role_name() == "notification":
                    self.announcement = event.source.get_name()
            except Exception:
                pass

    def _focused(self, event):
        if self._mine(event) and event.detail1:
            self.focus_source = event.source

    def _remember_hidden(self, source):
        """The group of the window a hidden display belongs to: the ancestor
        that is a child of a window."""
        root = source
        while True:
            parent = root.get_parent()
            if parent is None:
                return
            above = parent.get_parent()
            if above is None or above.get_role_name() == "application":
                break
            root = parent
        if all(root.path != known.path for known in self.hidden_roots):
            self.hidden_roots.append(root)

    # --- the tree ------------------------------------------------------------
    def app(self):
        if self.application is not None:
            try:
                if self.application.get_process_id() == self.pid:
                    return self.application
            except Exception:
                pass
        desktop = self.Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    app.set_cache_mask(self.Atspi.Cache.NONE)
                    self.application = app
                    return app
            except Exception:
                continue
        return None

    def windows(self):
        """The program's windows on the bus: role, name, object."""
        app = self.app()
        found = []
        if app is None:
            return found
        app.clear_cache()
        for index in range(app.get_child_count()):
            window = app.get_child_at_index(index)
            try:
                found.append((window.get_role_name(), window.get_name(), window))
            except Exception:
                continue
        return found

    def window(self, name):
        """The main window ("Form1") or the info window ("AboutBox"), or None."""
        title = constants.TITLE_MAIN if name == "Form1" else constants.TITLE_INFO
        role = "frame" if name == "Form1" else "dialog"
        for found_role, found_name, window in self.windows():
            if found_role == role and found_name == title and self.showing(window):
                return window
        return None

    def showing(self, accessible):
        try:
            return accessible.get_state_set().contains(self.Atspi.StateType.SHOWING)
        except Exception:
            return False

    def extents(self, accessible):
        box = accessible.get_extents(self.Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def _walk(self, accessible):
        yield accessible
        try:
            count = accessible.get_child_count()
        except Exception:
            return
        for index in range(count):
            child = accessible.get_child_at_index(index)
            if child is not None:
                yield from self._walk(child)

    def controls_of(self, window_name):
        """{layout name: object} of one window, its hidden details included
        once they have been met."""
        window = self.window(window_name)
        if window is None:
            return {}, None
        wx, wy, _, _ = self.extents(window)
        places = {}
        for control in self.controls.values():
            if control.window == window_name and control.name != window_name:
                places.setdefault((control.x, control.y), []).append(control)
        found = {window_name: window}
        roots = [window]
        children = set()
        if window_name == "Form1":
            for index in range(window.get_child_count()):
                child = window.get_child_at_index(index)
                if child is not None:
                    children.add(child.path)
            live = []
            for root in self.hidden_roots:
                try:
                    root.get_role_name()
                except Exception:
                    continue
                live.append(root)
                if root.path not in children:
                    roots.append(root)
            self.hidden_roots = live
        for accessible in self._walk(window):
            try:
                role = accessible.get_role_name()
                x, y, _, _ = self.extents(accessible)
            except Exception:
                continue
            for control in places.get((x - wx, y - wy), []):
                if role in ROLES.get(control.kind, ()) and control.name not in found:
                    found[control.name] = accessible
                    if control.parent == window_name:
                        self._keep_group(accessible, children)
        # A hidden group has no place on the screen: it is the one control of
        # its kind the window does not show, and its own controls come in the
        # layout's order.
        for root in roots[1:]:
            try:
                role = root.get_role_name()
            except Exception:
                continue
            missing = [c for c in self.controls[window_name].children
                       if c.name not in found and role in ROLES.get(c.kind, ())]
            if len(missing) == 1:
                self._match_in_order(root, missing[0], found)
        return found, window

    def _match_in_order(self, accessible, control, found):
        found.setdefault(control.name, accessible)
        try:
            count = accessible.get_child_count()
            children = [accessible.get_child_at_index(i) for i in range(count)]
            roles = [child.get_role_name() for child in children]
        except Exception:
            return
        if len(children) != len(control.children):
            return
        if all(role in ROLES.get(c.kind, ()) for role, c in zip(roles, control.children)):
            for child, inner in zip(children, control.children):
                self._match_in_order(child, inner, found)

    def _keep_group(self, accessible, children):
        """A shown group of the main window stays readable once hidden again."""
        if accessible.path in children and all(accessible.path != known.path for known in self.hidden_roots):
            if self.controls_group(accessible):
                self.hidden_roots.append(accessible)

    def controls_group(self, accessible):
        try:
            return accessible.get_child_count() > 0 and accessible.get_role_name() in ("panel", "grouping")
        except Exception:
            return False

    def focused(self):
        """The object that has the keyboard, from the windows' states, else
        from the last focus event."""
        for role, name, window in self.windows():
            for accessible in self._walk(window):
                try:
                    if accessible.get_state_set().contains(self.Atspi.StateType.FOCUSED):
                        return accessible
                except Exception:
                    continue
        return self.focus_source

    def wait(self, condition, seconds=10):
        def pumped():
            self.pump()
            return condition()
        return until(pumped, seconds, interval=0.05)

    def settle(self, seconds=0.0):
        """Takes the events that have come in."""
        end = time.monotonic() + seconds
        while True:
            self.pump()
            if time.monotonic() >= end:
                return
            time.sleep(0.02)
