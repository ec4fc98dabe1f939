"""The expected texts, read from constants.sh beside this package, the one place
both the shell and the Python tests take them from."""

import os
import re

_PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "constants.sh")


def _read():
    values = {}
    with open(_PATH, encoding="utf-8") as texts:
        for line in texts:
            match = re.match(r"""^([A-Za-z_][A-Za-z0-9_]*)=(?:'([^']*)'|"([^"]*)")\s*$""", line)
            if match:
                values[match.group(1)] = match.group(2) if match.group(2) is not None else match.group(3)
    return values


_VALUES = _read()
globals().update(_VALUES)
TALLY_NAMES = _VALUES["TALLIES"].split()
# The environment of a program run as its users run it.
GERMAN = {"LANG": _VALUES["LOCALE_USERS"], "LC_ALL": _VALUES["LOCALE_USERS"]}


def regional(locale):
    """LocaleName, Locale and sDecimal of a locale such as de_DE.UTF-8 or C."""
    name = locale.split(".")[0]
    return dict(zip(("LocaleName", "Locale", "sDecimal"), _VALUES[f"REGIONAL_{name}"].split(" ")))


def box(text):
    """An error box of the main window as the probe reads it: caption, text,
    icon, buttons."""
    return (_VALUES["TITLE_MAIN"], text, _VALUES["BOX_ICON"], _VALUES["BOX_BUTTONS"])
