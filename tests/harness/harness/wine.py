"""The wine session a test runs in (tests/harness/wine-session.sh sets
DISPLAY, WINEPREFIX and the session's `wine` first on the PATH): wine's own
programs, the registry and the regional settings, and paths between the two
file systems."""

import os
import subprocess
import tempfile
import time

from . import constants, story
from .waits import scaled


class WineError(RuntimeError):
    pass


def run(*args, env=None, timeout=120, check=False, output=None):
    """Runs a Windows program of the session; (exit code, its words). With
    output (a file) its words go there instead, and the words returned are
    none. A program that does not end in its (scaled) time is killed, after
    the story of the desktop it left."""
    # Through a file, not a pipe: the first program of a prefix starts wine's
    # services (services.exe, winedevice.exe, ...), which inherit its output
    # and run until the session ends, so a pipe would never close. Waiting
    # for the program's end alone is what counts.
    with tempfile.TemporaryFile() as words:
        try:
            code = subprocess.run(["wine", *map(str, args)], stdin=subprocess.DEVNULL,
                                  stdout=words if output is None else output, stderr=subprocess.STDOUT,
                                  env={**os.environ, **(env or {})}, timeout=scaled(timeout)).returncode
        except subprocess.TimeoutExpired:
            reason = f"wine {' '.join(map(str, args))}: no end in {scaled(timeout):g} s"
            story.tell(reason)
            raise WineError(reason) from None
        words.seek(0)
        said = words.read().decode("utf-8", "replace").replace("\r", "")
    if check and code != 0:
        raise WineError(f"wine {' '.join(map(str, args))} ended with {code}: {said.strip()}")
    return code, said


def run_for_code(*args, env=None, timeout=120, output=None):
    """Runs a Windows program of the session as run does; its whole exit
    code. Wine's own exit status keeps only the code's low 8 bits (msiexec's
    1603 arrives as 67, 3010 as 194), so the program runs from a batch file
    that writes %errorlevel% to a file. An argument goes in double quotes
    when it holds a space or one of cmd's own signs, as wine quotes one with
    a space, so none may hold a double quote; a per cent sign is doubled."""
    if any('"' in str(arg) for arg in args):
        raise WineError(f"no double quote in an argument here: {args}")
    if os.path.isabs(str(args[0])) and os.path.exists(args[0]):
        args = (windows_path(args[0]), *args[1:])
    with tempfile.TemporaryDirectory(dir=drive_c()) as folder:
        windows_folder = "C:\\" + os.path.relpath(folder, drive_c()).replace("/", "\\")
        line = " ".join(_batch_word(str(arg)) for arg in args)
        # The redirection first: "echo 3>file" would send handle 3 to file.
        with open(os.path.join(folder, "run.bat"), "w", newline="") as batch:
            batch.write(f"@{line}\r\n@>\"{windows_folder}\\code\" echo %errorlevel%\r\n")
        run("cmd", "/c", windows_folder + "\\run.bat", env=env, timeout=timeout, output=output)
        try:
            with open(os.path.join(folder, "code")) as written:
                return int(written.read().strip())
        except (OSError, ValueError):
            raise WineError(f"wine {' '.join(map(str, args))}: no exit code written") from None


def _batch_word(arg):
    word = arg.replace("%", "%%")
    return f'"{word}"' if not arg or any(sign in arg for sign in " \t&|<>^()") else word


# reg.exe's own answer for a key or value that is not there; any other
# failure is wine's, not the registry's.
_ABSENT = "Unable to find the specified registry key"


def reg(*args, env=None):
    """reg.exe with these arguments: (exit code, output). A failure that is
    not reg's own answer (the key is not there) is tried twice more: reg.exe
    has ended with 1 and no word under load."""
    for attempt in range(3):
        code, said = run("reg", *args, env=env)
        if code == 0 or _ABSENT in said:
            return code, said
        if attempt < 2:
            time.sleep(1)
    raise WineError(f"reg {' '.join(args)} ended with {code}: {said.strip() or '(nothing said)'}")


def reg_add(key, name, value, kind="REG_SZ", env=None):
    target = ["/ve"] if name is None else ["/v", name]
    reg("add", key, *target, "/t", kind, "/d", str(value), "/f", env=env)


def reg_delete(key, env=None):
    reg("delete", key, "/f", env=env)


def reg_value(key, name, env=None):
    """The value's data as reg query writes it, or None."""
    code, said = reg("query", key, "/v", name, env=env)
    if code != 0:
        return None
    for line in said.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[0] == name and parts[1].startswith("REG_"):
            return parts[2] if len(parts) == 3 else ""
    return None


def reg_present(key, env=None):
    return reg("query", key, env=env)[0] == 0


def reg_subkeys(key, env=None):
    code, said = reg("query", key, env=env)
    return [line.strip() for line in said.splitlines() if line.upper().startswith("HKEY")] if code == 0 else []


def set_regional_settings(locale, env=None):
    """Makes the prefix's regional settings (HKCU\\Control Panel\\International)
    those of the locale. Wine takes a process's locale from LANG/LC_ALL, but
    a process of the session that starts at the same time with another
    locale, or the settings stored when the prefix was made, can win; with
    the registry and the environment agreeing, the user's regional settings
    are the same whichever wins, as on a real machine."""
    for name, value in constants.regional(locale).items():
        reg_add(r"HKCU\Control Panel\International", name, value, env=env)


def drive_c():
    return os.path.join(os.environ["WINEPREFIX"], "drive_c")


def windows_path(path):
    """A file as wine's Z: drive shows it."""
    return "Z:" + os.path.realpath(path).replace("/", "\\")


def unix_path(path):
    """A C: path of the prefix as a file here."""
    rest = path[2:] if path[:2].lower() == "c:" else path
    return os.path.join(drive_c(), rest.lstrip("\\").replace("\\", "/"))
