"""Starting and ending the program a test drives, the same way for every
test: the Linux program or a Windows program under the session's wine, in a
process group of its own, its output in a log file; started once its main
window shows, ended by closing that window, and killed only when it does
not go. A Windows program's window is also read and driven through the
probe and real X input."""

import os
import signal
import subprocess
import tempfile

from . import story, constants, x11
from .probe import Probe, Snapshot
from .waits import scaled, until, wait_for
from .wine import set_regional_settings, unix_path


def is_windows_program(command):
    return command[0].lower().endswith(".exe")


def command_line(command):
    """The command that starts it: a Windows program through the session's
    wine by its Unix path, so that the process is the program itself (by a
    Windows path wine would start it through start.exe, and stopping that
    process would leave the program answering)."""
    command = [str(c) for c in command]
    if not is_windows_program(command):
        return command
    program = command[0]
    if len(program) > 2 and program[1] == ":" and not program.lower().startswith("z:"):
        program = unix_path(program)
    elif program.lower().startswith("z:"):
        program = program[2:].replace("\\", "/")
    return ["wine", program, *command[1:]]


def end_left_over(title, seconds=10):
    """Ends the programs whose windows carry this title, by their X windows'
    process ids, and says so."""
    windows = x11.windows_named(f"^{title}$")
    pids = {x11.output("xprop", "-id", w, "_NET_WM_PID").rsplit("=", 1)[-1].strip() for w in windows}
    for pid in filter(str.isdigit, pids):
        print(f"ending process {pid}, which an earlier test left with a window {title!r}", flush=True)
        try:
            os.kill(int(pid), signal.SIGCONT)
            os.kill(int(pid), signal.SIGKILL)
        except ProcessLookupError:
            pass
    if windows and not until(lambda: not x11.windows_named(f"^{title}$"), seconds):
        raise RuntimeError(f"a window titled {title!r} is open already and did not go")


class Program:
    """A program started until its window titled `title` shows (up to
    `seconds`, scaled); `pid` and `xwindow` name it. Windows programs get the
    regional settings of env's locale first, and are read through `probe`."""

    def __init__(self, command, title=constants.TITLE_MAIN, env=None, seconds=30, log=None, names=None,
                 probe_exe=None, folder=None):
        self.command = command_line(command)
        self.title, self.names = title, names or {}
        self.windows = is_windows_program(self.command[1:2] if self.command[0] == "wine" else self.command)
        self.env = {**os.environ, **(env or {})}
        self.clipboard = x11.Clipboard()
        # Two windows of one title would make every reading ambiguous; one
        # there already is the program of a test that was stopped in the
        # middle (a time-out), in a session that tests share.
        end_left_over(title)
        self.probe = None
        if self.windows:
            if probe_exe or os.environ.get("QUOTIENTLING_PROBE_EXE"):
                self.probe = Probe(probe_exe, env)
            set_regional_settings(self.env.get("LC_ALL") or self.env.get("LANG") or "C", env=self.env)
            if self.probe:
                # The first wine process of a new session that runs with the
                # settings just written did not always see them: the program
                # started right after them in a fresh session showed 1.66 in
                # German, one started after another process showed 1,66.
                # The probe's list of windows is that first process here.
                self.probe.records("windows")
        # Started by a keeper, a shell that waits for it and writes down how
        # it ended: the program may outlive the harness's command that
        # started it (a shell test's `h start`), and its exit code still
        # counts.
        self.folder = folder or tempfile.mkdtemp(prefix="quotientling-program.")
        os.makedirs(self.folder, exist_ok=True)
        self.log = log or os.path.join(self.folder, "output.log")
        pid_file, self.status_file = (os.path.join(self.folder, name) for name in ("pid", "status"))
        keeper = '"$@" & echo $! >"$QUOTIENTLING_PID_FILE"; wait $!; echo $? >"$QUOTIENTLING_STATUS_FILE"'
        with open(self.log, "ab") as out:
            self.keeper = subprocess.Popen(
                ["sh", "-c", keeper, "keeper", *self.command],
                env={**self.env, "QUOTIENTLING_PID_FILE": pid_file, "QUOTIENTLING_STATUS_FILE": self.status_file},
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        if not until(lambda: os.path.getsize(pid_file) > 0 if os.path.exists(pid_file) else False, 10):
            self.kill()
            raise RuntimeError(f"{self.command[0]} did not start")
        with open(pid_file, encoding="utf-8") as pid:
            self.pid = int(pid.read())
        try:
            self.xwindow = self._wait_window(seconds)
        except Exception:
            self.kill()
            raise

    def _wait_window(self, seconds):
        xwindow = x11.wait_window(f"^{self.title}$", seconds,
                                  f"{self.command[-1]}: no window {self.title!r} within {scaled(seconds):g} s")
        if self.probe:
            # And the program's own window answers the probe.
            self.probe.records("wait", self.title, int(scaled(seconds) * 1000), timeout=seconds + 60)
        return xwindow

    # --- its life ----------------------------------------------------------
    def running(self):
        return not os.path.exists(self.status_file) and self.keeper.poll() is None

    def exit_code(self):
        """How it ended (None while it runs)."""
        try:
            with open(self.status_file, encoding="utf-8") as status:
                return int(status.read())
        except (OSError, ValueError):
            return None

    def hang(self):
        """Stops the program dead: it answers nothing, as a hung one."""
        os.kill(self.pid, signal.SIGSTOP)

    def resume(self):
        try:
            os.kill(self.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass

    def wait_end(self, seconds=10):
        """True once the program has ended by itself."""
        return until(lambda: not self.running(), seconds, interval=0.2)

    def close(self, seconds=10):
        """Asks the main window to close, as its close box does; kills the
        program when it does not end."""
        self.clipboard.release()
        if not self.running():
            return
        self.resume()
        try:
            if self.windows:
                self.probe.records("close", self.title)
            else:
                x11.xdotool("windowclose", self.xwindow)
        except RuntimeError:
            pass
        if not self.wait_end(seconds):
            self.kill()

    def kill(self):
        self.clipboard.release()
        if self.keeper.poll() is None:
            self.resume()
            try:
                os.killpg(self.keeper.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.keeper.wait()

    # --- reading and driving a Windows program's window ---------------------
    def snapshot(self, title=None):
        return Snapshot(self.probe.records("state", title or self.title), self.names)

    def focus(self, xwindow=None):
        x11.focus(xwindow or self.xwindow)

    def keys(self, *keys, xwindow=None):
        x11.keys(*keys, window=xwindow or self.xwindow)

    def type(self, text):
        x11.type_text(text, window=self.xwindow)

    def click(self, name, repeat=1):
        x, y = self.snapshot().centre(name)
        self.focus()
        x11.click(x, y, repeat=repeat)
        x11.pointer_away()

    def double_click(self, name):
        self.click(name, repeat=2)

    def hover(self, name):
        """Rests the pointer on a control, a quarter in from its left edge
        (on a combo box, in its edit field), coming from outside the window. A
        tool tip starts its timer on a motion over its tool, and the program
        may make its tool tips only on the first motion over the window: the
        pointer moves onto the control and, once the tips are there, once
        more within it."""
        x, y = self._quarter_in(name)
        x11.pointer_away()
        x11.xdotool("mousemove", "--sync", x, y)
        wait_for(self.tooltips, lambda tips: [] if tips else ["no tool tips"])
        x11.xdotool("mousemove", "--sync", x + 1, y + 1)

    def right_click(self, name):
        """A right click a quarter in from the control's left edge (on a combo
        box, in its edit field), which opens the context menu there."""
        x, y = self._quarter_in(name)
        self.focus()
        x11.click(x, y, button=3)

    def _quarter_in(self, name):
        snapshot = self.snapshot()
        control = snapshot.controls[name]
        return (snapshot.origin[0] + control.wx + control.width // 4,
                snapshot.origin[1] + control.wy + control.height // 2)

    @staticmethod
    def menu_keys(*keys):
        """Keys for an open menu: to whatever has the keyboard, for a focus
        change would close the menu."""
        x11.keys(*keys)

    def hover_item(self, index):
        """Rests the pointer on item `index` of the dropped list, which
        highlights it without choosing it."""
        drop = self.snapshot().droplist
        if not drop:
            raise RuntimeError("no dropped list")
        x = drop["left"] + drop["width"] // 2
        y = drop["top"] + (index - drop["top_index"]) * drop["item_height"] + drop["item_height"] // 2
        x11.xdotool("mousemove", "--sync", x, y)

    def close_window(self, title):
        """Asks the program's window `title` to close, as its close box does."""
        self.probe.records("close", title)

    pointer_away = staticmethod(x11.pointer_away)

    def tooltips(self):
        from .probe import ToolTip
        return [ToolTip(fields) for fields in self.probe.records("tooltips", self.title)]

    def set_clipboard(self, text):
        """Owns the X clipboard with this text until the next call or close()."""
        self.clipboard.own(text)
