"""What a failure that waited in vain leaves behind: a screenshot of the
desktop, the windows on it (X's and, in a wine session, Windows') and the
processes of the session, saved beside the test's output and printed with
it, so that a failure under load can be read afterwards."""

import os
import subprocess
import sys
import time

QUIET = {"stdin": subprocess.DEVNULL, "stderr": subprocess.STDOUT}


def _run(command, timeout=20):
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, timeout=timeout, **QUIET)
        return done.stdout.decode("utf-8", "replace")
    except (OSError, subprocess.TimeoutExpired) as error:
        return f"({' '.join(command)}: {error})\n"


def _folder():
    base = os.environ.get("QUOTIENTLING_TEST_ARTIFACTS") or os.path.join(
        os.environ.get("TMPDIR", "/tmp"), "quotientling-test-stories")
    folder = os.path.join(base, time.strftime("%H%M%S") + f"-{os.getpid()}")
    os.makedirs(folder, exist_ok=True)
    return folder


def _session_processes():
    """The processes on this test's display or in its wine prefix, with the
    test's own process tree: what a hang waits in."""
    marks = [f"{name}={os.environ[name]}".encode() for name in ("DISPLAY", "WINEPREFIX") if os.environ.get(name)]
    pids = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            continue
        if any(mark in variables for mark in marks):
            pids.add(entry)
    listing = _run(["ps", "-eo", "pid,ppid,pgid,stat,etimes,wchan:24,args", "--forest"])
    lines = listing.splitlines()
    keep = [lines[0]] if lines else []
    for line in lines[1:]:
        fields = line.split(None, 1)
        if fields and fields[0] in pids:
            keep.append(line)
    return "\n".join(keep) + "\n"


def tell(reason):
    """Saves and prints the story of a wait that ran out; returns the folder."""
    folder = _folder()
    parts = {"reason.txt": reason + "\n"}
    if os.environ.get("DISPLAY"):
        shot = os.path.join(folder, "screen.png")
        _run(["import", "-window", "root", shot])
        ids = _run(["xdotool", "search", "--onlyvisible", "--name", ""]).split()
        parts["x-windows.txt"] = "".join(f"{i} {_run(['xdotool', 'getwindowname', i]).strip()}\n"
                                         for i in ids if i.isdigit())
        parts["x-tree.txt"] = _run(["xwininfo", "-root", "-tree"])
        parts["x-stacking.txt"] = _run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW"])
    if os.environ.get("WINEPREFIX") and os.environ.get("QUOTIENTLING_PROBE_EXE"):
        parts["windows.txt"] = _run(["wine", os.environ["QUOTIENTLING_PROBE_EXE"], "windows"], timeout=60)
    parts["processes.txt"] = _session_processes()
    for name, text in parts.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
            out.write(text)
    err = sys.stderr
    print(f"---- the story of: {reason}", file=err)
    print(f"     saved in {folder} (screen.png and the lists below)", file=err)
    for name in ("x-windows.txt", "windows.txt", "processes.txt"):
        if name in parts:
            print(f"---- {name}", file=err)
            print(parts[name].rstrip()[-6000:], file=err)
    print("---- end of the story", file=err, flush=True)
    return folder
