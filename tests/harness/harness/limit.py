"""A test's overall time limit, kept by the harness rather than by ctest:
when a test has not ended in time, what it was waiting in (its processes
with their kernel wait channels, the desktop it drives) is told before it is
ended, where ctest's own time-out would only say "Timeout". ctest's comes
later (QUOTIENTLING_TIMEOUT_GRACE, tests/harness/harness.cmake), as a last
resort."""

import os
import signal
import subprocess
import sys

from . import story

# A test's wrappers (the X session, the wine session, the private scheduler)
# end their command and clean up on a TERM; this long they may take.
CLEAN_UP_SECONDS = 20
TIMED_OUT = 124


def _environ(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            pairs = environ.read().split(b"\0")
    except OSError:
        return {}
    return dict(p.decode("utf-8", "replace").split("=", 1) for p in pairs if b"=" in p)


def _tree(root):
    """The processes under root, root first, from ps's own listing."""
    listing = subprocess.run(["ps", "-eo", "pid,ppid,pgid,stat,etimes,wchan:24,args", "--forest"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False,
                             timeout=20).stdout.decode("utf-8", "replace").splitlines()
    parents, lines = {}, {}
    for line in listing[1:]:
        fields = line.split(None, 2)
        if len(fields) >= 2 and fields[0].isdigit():
            parents[int(fields[0])] = int(fields[1])
            lines[int(fields[0])] = line
    def under(pid):
        while pid and pid != root:
            pid = parents.get(pid)
        return pid == root
    pids = [pid for pid in lines if under(pid)]
    return listing[:1] + [lines[pid] for pid in pids], pids


def _tell(root, seconds):
    """The story of the test at its limit, on the desktop its deepest process
    drives (the display and the wine prefix come from that process)."""
    try:
        listing, pids = _tree(root)
    except (OSError, subprocess.SubprocessError) as error:
        listing, pids = [f"(ps: {error})"], []
    for pid in reversed(pids):
        environ = _environ(pid)
        if environ.get("DISPLAY"):
            for name in ("DISPLAY", "WINEPREFIX", "QUOTIENTLING_PROBE_EXE"):
                if environ.get(name):
                    os.environ[name] = environ[name]
            break
    print(f"---- time limit: the test has not ended within {seconds:g} s; still running in it:",
          file=sys.stderr)
    print("\n".join(listing), file=sys.stderr, flush=True)
    story.tell(f"the test's time limit of {seconds:g} s ran out")


def run(command, seconds):
    """Runs command; its exit code, or TIMED_OUT once it has been ended at
    the limit (none without seconds)."""
    child = subprocess.Popen(command, process_group=0)

    def forward(signum, _frame):
        if child.poll() is None:
            child.send_signal(signum)

    signal.signal(signal.SIGTERM, forward)
    signal.signal(signal.SIGINT, forward)
    try:
        return child.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        pass
    _tell(child.pid, seconds)
    # The whole group: a shell test's TERM trap runs only once the command it
    # waits for has ended, and the wrappers clean up on theirs.
    try:
        os.killpg(child.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        child.wait(timeout=CLEAN_UP_SECONDS)
    except subprocess.TimeoutExpired:
        pass
    # Whatever the wrappers left of the test's process group.
    try:
        os.killpg(child.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    child.wait()
    print(f"FAIL the test's time limit of {seconds:g} s ran out (the story above says where it waited)",
          file=sys.stderr, flush=True)
    return TIMED_OUT


def limit_from_environment():
    """QUOTIENTLING_TEST_SECONDS, set for every row by harness.cmake."""
    value = os.environ.get("QUOTIENTLING_TEST_SECONDS")
    return float(value) if value else None
