"""A private X display for one test: Xvfb on a display number it picks
itself (-displayfd, so parallel tests never take the same one), with the
openbox window manager when frames and stacking matter and a German keyboard
when keys matter; ended, and waited for, when the test ends.

xvfb-run -a picks the lowest display number without a lock file and does
not wait for its server to end: a test started right after another one
(tests that take turns do so) took the same number while the old server was
still going, and its first client could not open the display."""

import os
import signal
import subprocess
import sys
import tempfile
import time

from . import x11


def _read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return log.read().strip()
    except OSError:
        return ""


def start_openbox(folder):
    """openbox on the display DISPLAY names, once it is ready; a
    configuration folder of its own keeps the user's settings out."""
    env = {**os.environ, "XDG_CONFIG_HOME": folder}
    log_path = os.path.join(folder, "openbox.log")
    with open(log_path, "wb") as log:
        openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT)
    # Ready once it announces itself on the root window.
    end = time.monotonic() + 30
    while "window id" not in x11.output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
        if openbox.poll() is not None or time.monotonic() > end:
            _end(openbox)
            raise RuntimeError(f"openbox did not start: {_read(log_path)}")
        time.sleep(0.1)
    return openbox


def _end(process, seconds=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Display:
    def __init__(self, screen="1280x1024x24", window_manager=False, keyboard=None):
        self.folder = tempfile.mkdtemp(prefix="quotientling-x.")
        self.helpers = []
        read, write = os.pipe()
        # -noreset: by default the server resets whenever its last client
        # leaves, and setxkbmap is often the only one before openbox; a
        # client that connects during the reset is refused, and the reset
        # also drops the keyboard just set (openbox's "Failed to open the
        # display", 3 starts in 200 on two cores).
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", screen, "-nolisten", "tcp"],
            pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.folder, "xvfb.log"), "wb"))
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as answer:
            number = answer.readline().strip()
        if not number:
            self.close()
            raise RuntimeError(f"Xvfb named no display: {self._log('xvfb.log')}")
        self.name = f":{number.decode()}"
        os.environ["DISPLAY"] = self.name
        # A display that fails to get ready goes at once: the caller never
        # holds it to close it.
        try:
            if keyboard:
                subprocess.run(["setxkbmap", keyboard], check=True, timeout=30)
            if window_manager:
                self._start_openbox()
        except BaseException:
            self.close()
            raise

    def _start_openbox(self):
        self.helpers.append(start_openbox(self.folder))

    def _log(self, name):
        return _read(os.path.join(self.folder, name))

    def close(self):
        for helper in reversed(self.helpers):
            _end(helper)
        _end(self.server)
        subprocess.run(["rm", "-rf", self.folder], check=False)


def _run_child(command, cleanup):
    child = None

    def forward(signum, _frame):
        if child and child.poll() is None:
            child.send_signal(signum)

    try:
        signal.signal(signal.SIGTERM, forward)
        signal.signal(signal.SIGINT, forward)
        child = subprocess.Popen(command)
        return child.wait()
    finally:
        if child and child.poll() is None:
            child.kill()
            child.wait()
        cleanup()
        sys.stdout.flush()


def run(command, **options):
    """Runs command on a display of its own; its exit code. A TERM (ctest's
    time-out) ends the command, then the display."""
    display = Display(**options)
    return _run_child(command, display.close)


def run_with_window_manager(command):
    """Runs command with openbox on the display it already has (a wine
    session's); its exit code."""
    folder = tempfile.mkdtemp(prefix="quotientling-wm.")
    openbox = start_openbox(folder)

    def cleanup():
        _end(openbox)
        subprocess.run(["rm", "-rf", folder], check=False)

    return _run_child(command, cleanup)
