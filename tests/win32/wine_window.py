"""Driving a Windows program under wine from outside, for the end-to-end tests.

Keys and clicks are real X events (xdotool) on the session's Xvfb; what the
program shows is read back by the probe (probe.exe, run by wine in the same
prefix) with the messages UI-automation tools use. Run inside a wine session
(scripts/wine-prefix.sh run ...), which sets DISPLAY and WINEPREFIX.
"""

import os
import re
import subprocess
import tempfile
import time

QUIET = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}


def xdotool(*args):
    try:
        subprocess.run(["xdotool", *args], check=True, timeout=30, **QUIET)
    except subprocess.TimeoutExpired:
        raise RuntimeError(f"xdotool {' '.join(args)}: no answer in 30 s") from None


def unescape(field):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), field)


def control_names(layout_header):
    """Window ID -> control name, from the generated layout header."""
    with open(layout_header, encoding="utf-8") as header:
        return {int(value): name for name, value in re.findall(r"\bIDC_(\w+)\s*=\s*(\d+)", header.read())}


# A 32-bit program runs through qemu-i386 (the test sets the scale): each
# wait is that many times as long, so a slow reply is not taken for a wrong
# one. The waits check what the program does, never how fast.
WAIT_SCALE = float(os.environ.get("QUOTIENTLING_WAIT_SCALE", "1"))


class ProbeTimeout(RuntimeError):
    pass


class ProbeSilent(RuntimeError):
    pass


class Probe:
    """probe.exe, run with the same regional settings as the program it
    reads: wine processes of one session that start at the same time with
    different locales can leave each other with the wrong one."""

    def __init__(self, probe_exe, env=None):
        self.exe = probe_exe
        self.env = {**os.environ, **(env or {})}

    def records(self, *args, timeout=60):
        # A 32-bit window answers through emulation, and while its thread
        # starts another 32-bit program (the shell opening a link) it cannot.
        timeout *= WAIT_SCALE
        try:
            return self._records(args, timeout)
        except ProbeSilent:
            # Once in a long CI run the probe ended with a failure and not a
            # word (every failure of its own says why): wine did not get it
            # going, or it died. That says nothing about the window, so it
            # is asked once more.
            return self._records(args, timeout)

    def _records(self, args, timeout):
        # Through files, not pipes: a wine process that the probe happens to
        # start (the session's desktop process) inherits its output and would
        # hold a pipe open long after the probe has ended.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                status = subprocess.run(["wine", self.exe, *args], stdin=subprocess.DEVNULL, stdout=out,
                                        stderr=err, env=self.env, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                raise ProbeTimeout(f"probe {' '.join(args)}: no answer in {timeout} s") from None
            out.seek(0)
            err.seek(0)
            output, errors = out.read(), err.read()
        if status != 0:
            said = errors.decode('utf-8', 'replace').strip()
            raise (RuntimeError if said else ProbeSilent)(f"probe {' '.join(args)}: {said or f'ended with {status}'}")
        lines = output.decode("utf-8").splitlines()
        return [[unescape(field) for field in line.split("\t")] for line in lines if line]


class Control:
    def __init__(self, fields):
        (self.id, self.hwnd, self.parent, self.cls, x, y, width, height, wx, wy, visible) = fields[1:12]
        self.text = fields[12]
        self.x, self.y, self.width, self.height = int(x), int(y), int(width), int(height)
        self.wx, self.wy = int(wx), int(wy)
        self.visible = visible == "1"
        self.selection = None
        self.checked = None
        self.current = None
        self.dropped = None


class ToolTip:
    """A tool-tip window of the program: shown or not, its delays in
    milliseconds and the text it shows (or showed last, when hidden)."""

    def __init__(self, fields):
        self.hwnd, visible, initial, autopop, self.text = fields[1:6]
        self.visible = visible == "1"
        self.initial, self.autopop = int(initial), int(autopop)


class Snapshot:
    """One reading of the main window: controls by name, focus, selection,
    client size, a dropped combo-box list and any open message box."""

    def __init__(self, records, names):
        self.controls = {}
        by_handle = {}
        self.msgboxes = []
        self.droplist = None
        self.menus = []
        for fields in records:
            kind = fields[0]
            if kind == "window":
                self.hwnd, self.xwindow = fields[1], int(fields[2])
            elif kind == "client":
                self.client = (int(fields[1]), int(fields[2]))
            elif kind == "origin":
                self.origin = (int(fields[1]), int(fields[2]))
            elif kind == "frame":
                self.frame = tuple(int(f) for f in fields[1:5])
            elif kind == "control":
                control = Control(fields)
                by_handle[control.hwnd] = control
                name = names.get(int(control.id))
                if name:
                    self.controls[name] = control
            elif kind == "selection":
                selection = (int(fields[2]), int(fields[3]))
                by_handle[fields[1]].selection = selection
                # A combo box's text field stands for the combo box.
                parent = by_handle.get(by_handle[fields[1]].parent)
                if parent and parent.cls == "ComboBox":
                    parent.selection = selection
            elif kind == "checked":
                by_handle[fields[1]].checked = int(fields[2])
            elif kind == "current":
                by_handle[fields[1]].current = int(fields[2])
                by_handle[fields[1]].dropped = fields[3] == "1"
            elif kind == "droplist":
                left, top, width, height, item_height, top_index = (int(f) for f in fields[2:8])
                self.droplist = {"left": left, "top": top, "width": width, "height": height,
                                 "item_height": item_height, "top_index": top_index}
            elif kind == "menu":
                self.menus.append(fields[1])
            elif kind == "focus":
                self.focus = self._named(fields[1], by_handle)
            elif kind == "msgbox":
                self.msgboxes.append(
                    {"xwindow": int(fields[2]), "caption": fields[3], "text": fields[4], "icon": fields[5],
                     "buttons": fields[6]})

    def _named(self, handle, by_handle):
        """The named control that holds this window (a combo box's own edit
        counts as the combo box)."""
        if handle == "0":
            return None
        names = {control.hwnd: name for name, control in self.controls.items()}
        while handle in by_handle:
            if handle in names:
                return names[handle]
            handle = by_handle[handle].parent
        return "(%s)" % handle

    def text(self, name):
        return self.controls[name].text

    def centre(self, name):
        """The screen point in the middle of a control."""
        control = self.controls[name]
        return (self.origin[0] + control.wx + control.width // 2, self.origin[1] + control.wy + control.height // 2)


# The user's regional settings as Windows keeps them, per locale.
REGIONAL_SETTINGS = {
    "de_DE.UTF-8": {"LocaleName": "de-DE", "Locale": "00000407", "sDecimal": ","},
    "C": {"LocaleName": "en-US", "Locale": "00000409", "sDecimal": "."},
}


def set_regional_settings(env):
    """Makes the prefix's regional settings (HKCU\\Control Panel\\International)
    those of env's locale. Wine takes a process's locale from LANG/LC_ALL,
    but a process of the session that starts at the same time with another
    locale, or the settings stored when the prefix was made, can win; with
    the registry and the environment agreeing, the user's regional settings
    are the same whichever wins, as on a real machine."""
    settings = REGIONAL_SETTINGS[env.get("LC_ALL") or env.get("LANG")]
    for name, value in settings.items():
        command = ["wine", "reg", "add", r"HKCU\Control Panel\International", "/v", name, "/t", "REG_SZ",
                   "/d", value, "/f"]
        # reg.exe once ended with 1, unexplained, as a test started right
        # after a 32-bit program of the session had ended: tried again, and
        # its words kept for the failure.
        for _ in range(3):
            done = subprocess.run(command, env=env, timeout=60, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
            if done.returncode == 0:
                break
            time.sleep(1)
        else:
            raise RuntimeError(f"{' '.join(command)} ended with {done.returncode}: {done.stdout.strip()}")


class Program:
    """A Windows program started under wine, its main window found by title,
    with the regional settings of env's locale."""

    def __init__(self, exe, title, probe_exe, names, env=None):
        self.title, self.names = title, names
        self.probe = Probe(probe_exe, env)
        self.clipboard = None
        set_regional_settings(self.probe.env)
        # Two windows of one title would make every reading ambiguous.
        if any(record[5:] == [title] for record in self.probe.records("windows")):
            raise RuntimeError(f"a window titled {title!r} is open already")
        self.process = subprocess.Popen(["wine", exe], env=self.probe.env, **QUIET)
        try:
            # Up to four minutes: a 32-bit program under emulation took two
            # and more to show its window on a busy machine.
            window = self.probe.records("wait", title, "240000", timeout=300)[0]
        except RuntimeError:
            self.process.kill()
            self.process.wait()
            raise
        self.xwindow = int(window[2])

    def snapshot(self):
        return Snapshot(self.probe.records("state", self.title), self.names)

    def focus(self, xwindow=None):
        xdotool("windowfocus", "--sync", str(xwindow or self.xwindow))

    def keys(self, *keys, xwindow=None):
        self.focus(xwindow)
        xdotool("key", "--delay", "50", *keys)

    def type(self, text):
        self.focus()
        xdotool("type", "--delay", "50", text)

    def click(self, name):
        x, y = self.snapshot().centre(name)
        self.focus()
        xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
        self.pointer_away()

    def hover(self, name):
        """Rests the pointer on a control, a quarter in from its left edge
        (on a combo box, in its edit field), coming from outside the window. A
        tool tip starts its timer on a motion over its tool, and the program
        may make its tool tips only on the first motion over the window: the
        pointer moves onto the control and, once the tips are there, once
        more within it."""
        snapshot = self.snapshot()
        control = snapshot.controls[name]
        x = snapshot.origin[0] + control.wx + control.width // 4
        y = snapshot.origin[1] + control.wy + control.height // 2
        self.pointer_away()
        xdotool("mousemove", "--sync", str(x), str(y))
        wait_for(self.tooltips, lambda tips: [] if tips else ["no tool tips"])
        xdotool("mousemove", "--sync", str(x + 1), str(y + 1))

    def right_click(self, name):
        """A right click a quarter in from the control's left edge (on a combo
        box, in its edit field), which opens the context menu there."""
        snapshot = self.snapshot()
        control = snapshot.controls[name]
        x = snapshot.origin[0] + control.wx + control.width // 4
        y = snapshot.origin[1] + control.wy + control.height // 2
        self.focus()
        xdotool("mousemove", "--sync", str(x), str(y), "click", "3")

    @staticmethod
    def menu_keys(*keys):
        """Keys for an open menu: to whatever has the keyboard, for a focus
        change would close the menu."""
        xdotool("key", "--delay", "50", *keys)

    def hover_item(self, index):
        """Rests the pointer on item `index` of the dropped list, which
        highlights it without choosing it."""
        drop = self.snapshot().droplist
        if not drop:
            raise RuntimeError("no dropped list")
        x = drop["left"] + drop["width"] // 2
        y = drop["top"] + (index - drop["top_index"]) * drop["item_height"] + drop["item_height"] // 2
        xdotool("mousemove", "--sync", str(x), str(y))

    def close_window(self, title):
        """Asks the program's window `title` to close, as its close box does."""
        self.probe.records("close", title)

    @staticmethod
    def pointer_away():
        """Off the window (it is centred on the screen), so no tool tip covers
        it. Without --sync, which waits 15 s for a pointer already there."""
        xdotool("mousemove", "0", "0")

    def tooltips(self):
        return [ToolTip(fields) for fields in self.probe.records("tooltips", self.title)]

    def set_clipboard(self, text):
        """Owns the X clipboard with this text until the next call or close()."""
        self._drop_clipboard()
        self.clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                          stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        self.clipboard.stdin.write(text.encode("utf-8"))
        self.clipboard.stdin.close()
        for _ in range(50):
            read = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
            if read.stdout.decode("utf-8", "replace") == text:
                return
            time.sleep(0.05)
        raise RuntimeError("the X clipboard did not take the text")

    def _drop_clipboard(self):
        if self.clipboard:
            self.clipboard.kill()
            self.clipboard.wait()
            self.clipboard = None

    def close(self):
        self._drop_clipboard()
        if self.process.poll() is None:
            try:
                self.probe.records("close", self.title)
                self.process.wait(timeout=10)
            except (RuntimeError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


def wait_for(read, matches, timeout=10.0):
    """Reads until matches(reading) is empty (no differences) or the time is
    up; X events reach the program asynchronously. Returns the last
    differences."""
    end = time.monotonic() + timeout * WAIT_SCALE
    while True:
        differences = matches(read())
        if not differences or time.monotonic() > end:
            return differences
        time.sleep(0.1)
