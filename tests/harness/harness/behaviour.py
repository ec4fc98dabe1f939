"""The behaviour table every front end passes (tests/behaviour/main_window.toml):
its rows, and the one loop that runs them through a front end's driver.

A driver is what a front end's test brings: it starts that program, carries
out one action of the table as that program's user does, and reads back what
the table names. It has four methods:

    start()          the program just started, its window ready for keys
    do(action)       one action of a row, a list: ["type", "122"], ["key", "Tab"] ...
    read(keys)       a dict of the expected keys it can read now, read from outside
    close()          ends the program as its user does; the list of what went wrong

Reading is repeated until the row holds or its wait is over, since input
reaches a program asynchronously; an action the driver cannot carry out
raises Unsupported and fails the row with the reason, and one that the
program did not let it finish (a dialog that never showed) raises
ActionFailed, which fails the row with what happened instead."""

import os
import time

try:
    import tomllib
except ModuleNotFoundError:  # Python before 3.11 has no TOML reader of its own
    tomllib = None

from .waits import wait_for

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "behaviour", "main_window.toml")

# Every key a row may expect, and every action it may take: a misspelt row
# fails loudly instead of checking nothing.
EXPECT_KEYS = {"focus", "selection", "checked", "hint", "dropped", "height", "error", "info", "announcement",
               "clipboard"}
ACTIONS = {"type", "key", "click", "right-click", "double-click", "close-menu", "clipboard", "hover-item",
           "pointer-away", "error-key", "close-info", "copy", "print"}


class Unsupported(Exception):
    """The driver cannot carry out this action on its front end."""


class ActionFailed(Exception):
    """The driver began the action, and the program did not let it finish."""


class Unreadable:
    """What a driver reads for a key that its front end keeps from every
    outside reader at that moment (a display of a hidden group that the
    program has not yet told readers of): reported as a skip with the
    reason instead of compared."""

    def __init__(self, reason):
        self.reason = reason

    def __repr__(self):
        return f"(unreadable: {self.reason})"


class Row:
    def __init__(self, number, data):
        self.number = number
        self.what = data["what"]
        self.start = bool(data.get("start", False))
        self.actions = [list(action) for action in data.get("do", [])]
        self.expect = dict(data.get("expect", {}))

    def __repr__(self):
        return f"row {self.number} ({self.what})"


def _control_names():
    """The control names of the two layouts, which a row may name."""
    import xml.etree.ElementTree as ET
    resources = os.path.join(os.path.dirname(TABLE), "..", "..", "resources")
    names = set()
    for layout, prefix in (("Unit1.ui", ""), ("infobox_unit.ui", "AboutBox.")):
        for widget in ET.parse(os.path.join(resources, layout)).iter("widget"):
            names.add(prefix + widget.get("name"))
    return names


def load(path=TABLE):
    """The rows, checked for keys and actions the table does not know."""
    if tomllib is None:
        raise RuntimeError("reading the behaviour table needs Python 3.11 or later (tomllib)")
    with open(path, "rb") as table:
        data = tomllib.load(table)
    names = _control_names()
    rows = [Row(number, row) for number, row in enumerate(data["row"], 1)]
    if rows and not rows[0].start:
        raise ValueError(f"{rows[0]!r}: the first row must start the program")
    for row in rows:
        for key in row.expect:
            if key not in EXPECT_KEYS and key not in names:
                raise ValueError(f"{row!r}: no such key to expect: {key}")
        for action in row.actions:
            if not action or action[0] not in ACTIONS:
                raise ValueError(f"{row!r}: no such action: {action}")
            if action[0] in ("click", "right-click", "double-click") and action[1] not in names | {"background"}:
                raise ValueError(f"{row!r}: no such control: {action[1]}")
    return rows


def differences(expect, seen):
    """What the front end shows otherwise than the row wants, one line a key."""
    found = []
    for key, wanted in expect.items():
        have = seen.get(key, "(not read)")
        if isinstance(have, Unreadable):
            continue
        if isinstance(wanted, list) and isinstance(have, tuple):
            have = list(have)
        if have != wanted:
            found.append(f"{key}: wanted {wanted!r}, seen {have!r}")
    return found


def run(report, front_end, driver, rows=None, timeout=10.0):
    """Runs every row through the driver; a row that does not hold fails with
    the front end, the row, the value wanted and the value seen. Prints the
    front end's time for the whole table."""
    rows = load() if rows is None else rows
    began = time.monotonic()
    started = False
    try:
        for row in rows:
            label = f"{front_end}: row {row.number}: {row.what}"
            try:
                if row.start:
                    if started:
                        problems = driver.close()
                        report.differences(f"{front_end}: the program ends cleanly before row {row.number}",
                                           problems)
                    driver.start()
                    started = True
                for action in row.actions:
                    driver.do(action)
            except Unsupported as reason:
                report.fail(label, f"cannot be carried out here: {reason}")
                continue
            except ActionFailed as reason:
                report.fail(label, f"the action did not finish: {reason}")
                continue
            keys = list(row.expect)
            last = {}

            def reading():
                last.clear()
                last.update(driver.read(keys))
                return last

            report.differences(label, wait_for(reading, lambda seen: differences(row.expect, seen), timeout))
            for key, have in last.items():
                if isinstance(have, Unreadable):
                    report.skip(f"{label}: {key}", have.reason)
    finally:
        if started:
            report.differences(f"{front_end}: the program ends cleanly", driver.close())
        print(f"{front_end}: the table's {len(rows)} rows took {time.monotonic() - began:.1f} s", flush=True)
