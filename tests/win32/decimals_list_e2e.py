#!/usr/bin/env python3
"""End to end: Enter in the Windows program's open decimals list chooses as
a click on the item chooses, under wine with real X keys, read back by the
probe. Choosing the item the last recalculation read, still shown, is no
change: the list closes and the keyboard stays in the box; another item
recalculates and sends the keyboard to the grade input.

    decimals_list_e2e.py --exe Quotientling.exe --probe probe.exe --layout Unit1_layout.h

Run it inside a wine session (tests/harness/wine-session.sh run -- ...).
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from harness import Program, Report, constants, control_names, wait_for  # noqa: E402
from harness.windows import close_by_keys  # noqa: E402

TO_DECIMALS = ("key", "Tab", "Tab", "Tab")

# Each row: what it shows, the actions (in order), and what must then hold:
# a control's text, "focus", "selection" (of Edit1), "dropped" (the list is
# open), "msgbox" (None: no error box).
ROWS = [
    ("grades to average", [("type", "1225")], {"Edit1": "1225", "Label1": "2,50", "dezimal": "2"}),
    ("Alt+Down opens the list on the current item", [TO_DECIMALS, ("key", "alt+Down")],
     {"dropped": True, "focus": "dezimal", "dezimal": "2"}),
    # Had Enter recalculated, the keyboard would be in the grade input and
    # the 3 typed after it a grade.
    ("Enter on the current item closes the list and changes nothing: the keyboard stays in the box",
     [("key", "Return"), ("type", "3")],
     {"dropped": False, "Edit1": "1225", "dezimal": "3", "Label1": "2,500", "focus": "Edit1", "msgbox": None}),
    ("Enter on another item chooses it, recalculates and sends the keyboard to the grades",
     [TO_DECIMALS, ("key", "alt+Down"), ("hover-item", 4), ("key", "Return"), ("pointer-away",)],
     {"dropped": False, "dezimal": "5", "Label1": "2,50000", "focus": "Edit1", "selection": (0, 4),
      "msgbox": None}),
    ("Enter on the item just chosen changes nothing either",
     [TO_DECIMALS, ("key", "alt+Down", "Return"), ("type", "4")],
     {"dropped": False, "Edit1": "1225", "dezimal": "4", "Label1": "2,5000", "focus": "Edit1", "msgbox": None}),
]


def differences(expected, snapshot):
    found = []
    for key, want in expected.items():
        if key == "focus":
            have = snapshot.focus
        elif key == "selection":
            have = snapshot.controls["Edit1"].selection
        elif key == "dropped":
            have = snapshot.controls["dezimal"].dropped
        elif key == "msgbox":
            have = snapshot.msgboxes or None
        else:
            have = snapshot.text(key)
        if have != want:
            found.append(f"{key}: {have!r}, expected {want!r}")
    return found


def act(program, action):
    kind, *values = action
    if kind == "type":
        program.type(*values)
    elif kind == "key":
        program.keys(*values)
    elif kind == "hover-item":
        program.hover_item(*values)
    elif kind == "pointer-away":
        program.pointer_away()
    else:
        raise ValueError(kind)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", default=os.environ.get("QUOTIENTLING_PROBE_EXE"))
    parser.add_argument("--layout", required=True)
    args = parser.parse_args()

    def body(report):
        program = Program([args.exe], constants.TITLE_MAIN, env=constants.GERMAN, names=control_names(args.layout),
                          probe_exe=args.probe)
        try:
            for what, actions, expected in ROWS:
                try:
                    for action in actions:
                        act(program, action)
                    found = wait_for(program.snapshot, lambda s: differences(expected, s))
                except (RuntimeError, KeyError, IndexError, subprocess.CalledProcessError) as error:
                    found = [f"{type(error).__name__}: {error}"]
                report.differences(what, found)
        finally:
            report.differences("Alt+F4 on the main window ends the program cleanly", close_by_keys(program))

    Report().run(body)


if __name__ == "__main__":
    main()
