"""The X display the test runs on: keys and clicks as real X events
(xdotool), windows found by name, the window manager's view (stacking,
frames) and the X clipboard (xclip)."""

import ctypes
import ctypes.util
import subprocess

from . import story
from .waits import scaled, until

QUIET = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}


def xdotool(*args, timeout=30):
    try:
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=timeout, **QUIET)
    except subprocess.TimeoutExpired:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: no answer in {timeout} s") from None


def output(*command, timeout=30):
    """What a command prints, or "" when it fails."""
    try:
        done = subprocess.run(list(map(str, command)), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=timeout)
    except subprocess.TimeoutExpired:
        return ""
    return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else ""


def windows_named(pattern):
    """The visible X windows whose name matches the regular expression."""
    return [int(w) for w in output("xdotool", "search", "--onlyvisible", "--name", pattern).split() if w.isdigit()]


def wait_window(pattern, seconds, what=None):
    """The first visible X window named so, once there is one; tells the
    story and raises when none shows within the (scaled) time."""
    found = []
    if until(lambda: found.extend(windows_named(pattern)) or found, seconds, interval=0.2):
        return found[0]
    story.tell(what or f"no window named {pattern} within {scaled(seconds):g} s")
    raise RuntimeError(what or f"no window named {pattern}")


def focus(window):
    xdotool("windowfocus", "--sync", window)


def keys(*names, window=None, delay=50):
    """Key presses (xdotool key names), to the window given or wherever the
    keyboard is."""
    if window:
        focus(window)
    xdotool("key", "--delay", delay, *names)


def type_text(text, window=None, delay=50):
    if window:
        focus(window)
    xdotool("type", "--delay", delay, text)


def click(x, y, window=None, button=1, repeat=1):
    """A click at x, y of the screen, or of the window given; with repeat 2,
    a double click."""
    where = ["--window", window] if window else []
    # Without --sync: the server takes the fake motion before the fake
    # press in any case, and this xdotool's --sync waits 15 s when the
    # pointer is at the place already (a second click on one button).
    xdotool("mousemove", *where, x, y, "click", "--repeat", repeat, "--delay", 60, button)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(window):
    """Asks a window to close as its close box and Alt+F4 do: the window
    manager sends it WM_DELETE_WINDOW, and so does this, with or without a
    window manager on the display. (xdotool's windowclose destroys the
    window instead, which no user can do.)"""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display to close a window")
    try:
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(display, int(window), 0, 0, ctypes.byref(event)):
            raise RuntimeError(f"the X server did not take the close message for window {window}")
        xlib.XSync(display, 0)
    finally:
        xlib.XCloseDisplay(display)


def pointer_away():
    """To the screen's corner, off every window. Without --sync, which
    waits 15 s for a pointer already there."""
    xdotool("mousemove", 0, 0)


def stacking():
    """The managed windows from bottom to top, as the window manager keeps
    them (empty without one)."""
    text = output("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in text.split("#", 1)[1].replace(",", " ").split()] if "#" in text else []


def active_window():
    text = output("xprop", "-root", "_NET_ACTIVE_WINDOW")
    return int(text.split("#", 1)[1].split(",")[0], 16) if "#" in text else 0


class Clipboard:
    """The X clipboard, owned by this test with a text until release()."""

    def __init__(self):
        self.owner = None

    def own(self, text):
        self.release()
        self.owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode("utf-8"))
        self.owner.stdin.close()
        if not until(lambda: read_clipboard() == text, 5):
            raise RuntimeError("the X clipboard did not take the text")

    def release(self):
        if self.owner:
            self.owner.kill()
            self.owner.wait()
            self.owner = None


def read_clipboard(target="UTF8_STRING"):
    """The clipboard's text in that format; a Windows program's terminating
    null character left out."""
    return output("xclip", "-o", "-selection", "clipboard", "-t", target, timeout=10).replace("\0", "")


def above(upper, lower):
    """Window `upper` is stacked above window `lower` by the window manager."""
    order = stacking()
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def new_window(known, seconds=10):
    """The one managed window that is none of the known ones, once there is
    one (scaled), or None."""
    found = []

    def look():
        found[:] = [w for w in stacking() if w not in known]
        return found

    return found[0] if until(look, seconds) else None


def screen_size():
    text = output("xdpyinfo")
    for line in text.splitlines():
        if "dimensions:" in line:
            width, height = line.split()[1].split("x")
            return int(width), int(height)
    raise RuntimeError("xdpyinfo gave no screen size")


def frame_geometry(window):
    """(x, y, width, height) of the window with the frame the window
    manager drew around it."""
    extents = output("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].replace(",", " ").split()) \
        if "=" in extents else (0, 0, 0, 0)
    info = output("xwininfo", "-id", window)
    values = {}
    for line in info.splitlines():
        line = line.strip()
        for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"), ("Width:", "w"),
                          ("Height:", "h")):
            if line.startswith(key):
                values[name] = int(line.split()[-1])
    return (values["x"] - left, values["y"] - top, values["w"] + left + right, values["h"] + top + bottom)


def frame_offset(window):
    """How far the window's frame is from the centre of the screen: (dx, dy)."""
    screen_width, screen_height = screen_size()
    x, y, width, height = frame_geometry(window)
    return x - (screen_width - width) // 2, y - (screen_height - height) // 2
