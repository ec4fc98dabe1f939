"""Starting and ending the program a test drives, the same way for every
test: the Linux program or a Windows program under the session's wine, in a
process group of its own, its output in a log file; started once its main
window shows, ended as a user ends it, by closing that window, and judged
by how it ended: its exit status and what the sanitizers wrote into its
output. A Windows program's window is also read and driven through the
probe and real X input."""

import os
import re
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


# The first line of every report of AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; a report that does not end the program (or
# ends it only at its exit, as a leak does) is found here all the same.
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w*Sanitizer")

# How long a program may take from its window's close to its end: a
# sanitizer build checks every allocation for leaks on the way out.
END_SECONDS = 20


def alive(pid):
    """The process is there and not a zombie."""
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def children(pid):
    """The processes the program has started and that are still there (a
    zombie not yet collected counts too), by their ids."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8") as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    return found


def exit_status(folder):
    """How the program started into `folder` ended, as its keeper wrote it
    down (128 + the signal's number for a signal), or None."""
    try:
        with open(os.path.join(folder, "status"), encoding="utf-8") as status:
            return int(status.read())
    except (OSError, ValueError):
        return None


def sanitizer_reports(log, lines=40):
    """The sanitizer reports in the program's output, from the first one's
    first line on (at most `lines` lines), or []."""
    try:
        with open(log, encoding="utf-8", errors="replace") as output:
            text = output.read().splitlines()
    except OSError:
        return []
    for at, line in enumerate(text):
        if SANITIZER_REPORT.search(line):
            return text[at:at + lines]
    return []


def ending_problems(folder, log=None):
    """What is wrong with the way a program that has ended ended: a status
    other than 0, a signal, a sanitizer report in its output. [] when none."""
    problems = []
    status = exit_status(folder)
    if status is None:
        problems.append("its exit status was never written: it was killed")
    elif status > 128:
        try:
            name = signal.Signals(status - 128).name
        except ValueError:
            name = f"signal {status - 128}"
        problems.append(f"it ended on {name} (status {status})")
    elif status:
        problems.append(f"it ended with status {status}")
    report = sanitizer_reports(log or os.path.join(folder, "output.log"))
    if report:
        problems.append("a sanitizer reported in its output:")
        problems.extend(f"  {line}" for line in report)
    return problems


def close_and_judge(pid, folder, ask_to_close, seconds=END_SECONDS, what="the program", log=None):
    """Closes a program through its window (`ask_to_close()`, as its close
    box does), waits for its end up to `seconds` (scaled) and says what is
    wrong with that end; [] for a program that ended with status 0 and
    without a sanitizer report. One that does not end is killed, with the
    story of the desktop. One that had ended already is judged as it ended."""
    problems = []
    if alive(pid):
        try:
            os.kill(pid, signal.SIGCONT)
            ask_to_close()
        except (RuntimeError, ProcessLookupError) as error:
            problems.append(f"its window could not be closed: {error}")
        status_file = os.path.join(folder, "status")
        if not until(lambda: os.path.exists(status_file) and os.path.getsize(status_file) > 0, seconds,
                     interval=0.2):
            story.tell(f"{what} did not end within {scaled(seconds):g} s of its window's close")
            problems.append(f"it did not end within {scaled(seconds):g} s of its window's close, and was killed")
            try:
                # The program's group is its keeper's.
                os.killpg(os.getpgid(pid), signal.SIGKILL)
            except ProcessLookupError:
                pass
            until(lambda: not alive(pid), 5, interval=0.1)
            return problems
    else:
        # The keeper writes the status a moment after the program's end.
        until(lambda: exit_status(folder) is not None, 5, interval=0.1)
    return problems + ending_problems(folder, log)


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

    def close(self, seconds=END_SECONDS):
        """Ends the program as a user does: closes its main window (the Linux
        program's by the WM_DELETE_WINDOW its close box and Alt+F4 send, a
        Windows program's by the WM_CLOSE they send), waits for its end up to
        `seconds` (scaled), kills it when it stays, and returns what is wrong
        with its end: a list of lines, empty when it ended with status 0
        (wine's exit status is the Windows program's exit code) and its
        output holds no sanitizer report. A program that had ended by itself
        is judged as it ended; the first answer is kept for later calls.
        A test records it: report.differences("the program ends cleanly",
        program.close())."""
        self.clipboard.release()
        if getattr(self, "ending", None) is None:
            if self.windows:
                def ask():
                    self.probe.records("close", self.title)
            else:
                def ask():
                    x11.close_window(self.xwindow)
            program = self.command[1] if self.command[0] == "wine" else self.command[0]
            self.ending = close_and_judge(self.pid, self.folder, ask, seconds, os.path.basename(program), self.log)
            self.keeper.wait()
        return self.ending

    def ending_problems(self):
        """What is wrong with the end of a program that has ended by itself
        (its own close button, say); see close()."""
        until(lambda: self.exit_code() is not None, 5, interval=0.1)
        return ending_problems(self.folder, self.log)

    def children(self):
        """The processes the program started that are still there."""
        return children(self.pid)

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
