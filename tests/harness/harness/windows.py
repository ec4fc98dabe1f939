"""A Windows program's windows as the shell tests read and drive them,
named by their titles and by the control names of the layouts they were
generated from ($LAYOUT_DIR/<layout>_layout.h): the same probe and snapshot
the Python tests use."""

import os

from . import constants, x11
from .probe import Probe, Snapshot, control_names
from .program import END_SECONDS, close_and_judge

LAYOUTS = {constants.TITLE_MAIN: "Unit1", constants.TITLE_INFO: "infobox_unit"}

# The main window's client area at 96 dpi, compact and expanded; it scales
# like everything else.
CLIENT_HEIGHTS = {"compact": 112, "expanded": 262}
CLIENT_WIDTH = 359


def dpi_scaled(length, dpi):
    """A length of the layout at `dpi`, as MulDiv(length, dpi, 96): rounded
    half away from zero."""
    return (length * dpi + 48) // 96


def height_name(client_height, dpi=96):
    """ "compact" or "expanded" for the main window's client height, or the
    height itself when it is neither."""
    for name, height in CLIENT_HEIGHTS.items():
        if client_height == dpi_scaled(height, dpi):
            return name
    return f"{client_height} px"


def own_point(snapshot, name):
    """A point on the screen where a click lands on the control itself: its
    middle, or for a frame whose middle a control inside it covers, the
    point nearest the middle that none covers (on its caption or border)."""
    control = snapshot.controls[name]
    inner = [c for c in snapshot.children if c.visible and c is not control and c.wx >= control.wx
             and c.wy >= control.wy and c.wx + c.width <= control.wx + control.width
             and c.wy + c.height <= control.wy + control.height]
    middle = (control.wx + control.width // 2, control.wy + control.height // 2)
    points = sorted(((x, y) for y in range(control.wy + 1, control.wy + control.height - 1)
                     for x in range(control.wx + 1, control.wx + control.width - 1)),
                    key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)
    for x, y in points:
        if not any(c.wx - 1 <= x <= c.wx + c.width and c.wy - 1 <= y <= c.wy + c.height for c in inner):
            return snapshot.origin[0] + x, snapshot.origin[1] + y
    raise RuntimeError(f"{name}: every point of it is covered by the controls inside it")


def uncovered_point(snapshot):
    """A point of the main window's client area, in the window's client
    coordinates, that no visible control covers (the window's background),
    or None."""
    width, height = snapshot.client
    # Every visible child counts, whether the layout names it or not.
    rects = [(c.wx, c.wy, c.wx + c.width, c.wy + c.height) for c in snapshot.children if c.visible]
    margin = 3
    for y in range(height - margin - 1, margin, -2):
        for x in range(width - margin - 1, margin, -2):
            if all(not (left - margin <= x < right + margin and top - margin <= y < bottom + margin)
                   for left, top, right, bottom in rects):
                return x, y
    return None


def names(title):
    layout = LAYOUTS.get(title, title)
    return control_names(os.path.join(os.environ["LAYOUT_DIR"], f"{layout}_layout.h"))


def control_id(title, name):
    return next(str(i) for i, n in names(title).items() if n == name)


def snapshot(title=constants.TITLE_MAIN):
    return Snapshot(Probe().records("state", title), names(title))


def text(name, title=constants.TITLE_MAIN):
    """A control's text as WM_GETTEXT reads it, its line breaks as LF."""
    return snapshot(title).text(name).replace("\r\n", "\n")


def centre(name, title=constants.TITLE_MAIN):
    record = Probe().records("centre", title, control_id(title, name))[0]
    return int(record[1]), int(record[2])


def click(name, title=constants.TITLE_MAIN):
    """A real mouse click in the middle of a control."""
    x, y = centre(name, title)
    x11.xdotool("mousemove", x, y, "click", 1)


def toplevel(title, window_class):
    """(visible, enabled, topmost, left, top, width, height, iconic) of a
    top-level window, shown or hidden, or None."""
    for record in Probe().records("toplevel", title):
        if record[0] == "toplevel" and record[2] == window_class:
            return tuple(int(f) for f in record[3:10]) + (int(record[11]),)
    return None


def x_window(title, window_class):
    """The X window of the visible top-level window of that title and class."""
    for record in Probe().records("windows"):
        if record[0] == "window" and record[4:6] == [window_class, title]:
            return int(record[2])
    return None


def message_box(title=constants.TITLE_MAIN, wait_ms=0):
    """The program's message box (caption, text, icon, buttons, X window),
    or None."""
    for record in Probe().records("msgbox", title, wait_ms, timeout=60 + wait_ms / 1000):
        if record[0] == "msgbox":
            return record[3], record[4], record[5], record[6], int(record[2])
    return None


def close_by_keys(program, seconds=END_SECONDS):
    """Ends a started Windows program (a Program) as its user does, by
    Alt+F4 on its main window, and returns what is wrong with its end as
    Program.close() does: [] once it ended within `seconds` (scaled) with
    exit code 0. A later close() gives the same answer."""
    program.clipboard.release()
    if getattr(program, "ending", None) is None:
        program.ending = close_and_judge(program.pid, program.folder,
                                         lambda: x11.keys("alt+F4", window=program.xwindow), seconds,
                                         os.path.basename(program.command[1]), program.log)
        program.keeper.wait()
    return program.ending


def keys_to(title, window_class, *keys):
    """Gives the window the keyboard, then the keys."""
    window = x_window(title, window_class)
    if not window:
        raise RuntimeError(f"no window {title} ({window_class}) for keys")
    x11.keys(*keys, window=window)
