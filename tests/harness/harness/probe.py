"""Reading a Windows program's windows from outside: probe.exe, run by wine
in the program's prefix, answers with the messages UI-automation tools use
(tests/win32/probe*.cpp), one record a line, fields separated by tabs."""

import os
import re
import subprocess
import tempfile

from . import story
from .waits import scaled


def unescape(field):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), field)


def control_names(layout_header):
    """Window ID -> control name, from a generated layout header."""
    with open(layout_header, encoding="utf-8") as header:
        return {int(value): name for name, value in re.findall(r"\bIDC_(\w+)\s*=\s*(\d+)", header.read())}


class ProbeTimeout(RuntimeError):
    pass


class ProbeSilent(RuntimeError):
    pass


class Probe:
    """probe.exe, run with the same regional settings as the program it
    reads: wine processes of one session that start at the same time with
    different locales can leave each other with the wrong one."""

    def __init__(self, probe_exe=None, env=None):
        self.exe = probe_exe or os.environ["QUOTIENTLING_PROBE_EXE"]
        # Wine's own errors too (the session keeps them quiet): a probe that
        # wine could not start or keep going says so instead of ending
        # without a word. They are read only when the probe fails.
        self.env = {**os.environ, **(env or {}), "WINEDEBUG": "err+all"}

    def records(self, *args, timeout=60):
        # A 32-bit window answers through emulation, and while its thread
        # starts another 32-bit program (the shell opening a link) it cannot.
        args = [str(a) for a in args]
        timeout = scaled(timeout)
        # Through files, not pipes: a wine process that the probe happens to
        # start (the session's desktop process) inherits its output and would
        # hold a pipe open long after the probe has ended.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                status = subprocess.run(["wine", self.exe, *args], stdin=subprocess.DEVNULL, stdout=out,
                                        stderr=err, env=self.env, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                reason = f"probe {' '.join(args)}: no answer in {timeout:g} s"
                story.tell(reason)
                raise ProbeTimeout(reason) from None
            out.seek(0)
            err.seek(0)
            output, errors = out.read(), err.read()
        if status != 0:
            said = errors.decode("utf-8", "replace").strip()
            raise (RuntimeError if said else ProbeSilent)(f"probe {' '.join(args)}: {said or f'ended with {status}'}")
        lines = output.decode("utf-8").replace("\r", "").splitlines()
        return [[unescape(field) for field in line.split("\t")] for line in lines if line]

    def raw(self, *args, timeout=60):
        """The records as the probe writes them, escapes kept: for the shell."""
        return "".join("\t".join(escape(f) for f in record) + "\n" for record in self.records(*args, timeout=timeout))


def escape(field):
    return field.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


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
    """One reading of a window: controls by name, focus, selection, client
    size, a dropped combo-box list and any open message box."""

    def __init__(self, records, names):
        self.controls = {}
        by_handle = {}
        self.msgboxes = []
        self.droplist = None
        self.menus = []
        self.focus = None
        self.active = None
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
                self.focus_handle = fields[1]
                self.focus = self._named(fields[1], by_handle)
            elif kind == "active":
                self.active = fields[1]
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

    def box(self):
        """The first message box: (caption, text, icon, buttons), or None."""
        if not self.msgboxes:
            return None
        return tuple(self.msgboxes[0][k] for k in ("caption", "text", "icon", "buttons"))
