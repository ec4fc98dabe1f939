#!/usr/bin/env python3
"""Long use of the Windows main window under wine: random user actions
through real X input (xdotool keys and clicks, pastes from the X clipboard),
and after each one every display read back by the probe and compared with
what the core's recalculation (recalculation_oracle.exe) says it must show.

    long_use_e2e.py --exe Quotientling.exe --probe probe.exe
                    --oracle recalculation_oracle.exe --layout Unit1_layout.h
                    [--actions N] [--seed S]

Run inside a wine session (tests/harness/wine-session.sh run ...). The seed is
printed; --seed S (or QUOTIENTLING_LONGUSE_SEED) replays a run.

The test keeps its own account of the inputs a user's actions leave (grade
text, its selection, decimals, rounding, which control has the keyboard) and
waits, after each action, until the window shows them: X input reaches the
program asynchronously, and a reading too early would check the state before
the action. Then the displays must be exactly what the core makes of those
inputs (or, where the recalculation fails, an error box with its text and the
displays as they were), the clear command's labels "0" where it cleared, and
the window must still answer. Nothing may crash, hang or drift.
"""

import argparse
import os
import random
import re
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from harness import (Program, ProbeTimeout, Report, constants, control_names, escape, scaled, unescape,  # noqa: E402
                     x11)
from harness.windows import close_by_keys  # noqa: E402

TITLE = constants.TITLE_MAIN
SEPARATOR = ","
START_TEXT = constants.START_TEXT
TALLIES = constants.TALLY_NAMES
DISPLAYS = TALLIES + ["gesamtLB", "Label1", "ergebnisLB", "textRT"]
CLEARED = constants.CLEARED
# Characters a paste may carry besides grades; all in the Basic Multilingual
# Plane, so that a character is one position in the edit control, and none a
# line break or tab, which a one-line edit control does not take whole.
ODD = ["a", "h", " ", ",", ".", "0", "7", "9", "ü", "€", "-", "'", "\u00a0", "x"]
# The decimals box's list; 0 places can only be typed.
DECIMALS_ITEMS = "123456789"
# What the clipboard holds before a press of the copy button.
COPY_SENTINEL = "vor dem Kopieren"
REFUSED_KEYS = ["0", "7", "8", "9", "a", "h", "space", "comma", "period", "minus"]


class Oracle:
    """recalculation_oracle.exe, running for the whole test and asked one
    line at a time; its answers for inputs already asked are kept."""

    def __init__(self, exe, env):
        self.process = subprocess.Popen(["wine", exe], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env)
        self.pending = b""
        self.known = {}

    def ask(self, grades, decimals, round_):
        key = (grades, decimals, round_)
        if key not in self.known:
            question = "\t".join(escape(f) for f in (grades, decimals, "1" if round_ else "0", SEPARATOR))
            self.process.stdin.write((question + "\n").encode("utf-8"))
            self.process.stdin.flush()
            fields = [unescape(f) for f in self._line(120).split("\t")]
            if fields[0] == "ok":
                displays = dict(zip(TALLIES, fields[2:8]))
                displays.update({"Label1": fields[1], "ergebnisLB": fields[1], "gesamtLB": fields[8],
                                 "textRT": fields[9]})
                self.known[key] = (displays, None)
            elif fields[0] == "error":
                self.known[key] = (None, fields[1])
            else:
                raise RuntimeError(f"oracle: {fields}")
        return self.known[key]

    def _line(self, timeout):
        timeout = scaled(timeout)
        end = time.monotonic() + timeout
        while b"\n" not in self.pending:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise RuntimeError(f"the oracle gave no answer in {timeout:g} s")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError("the oracle ended")
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode("utf-8")

    def close(self):
        """Ends it as it ends by itself, at the end of its questions: its
        exit code, or None when it had to be killed."""
        self.process.stdin.close()
        try:
            return self.process.wait(timeout=scaled(30))
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


class Model:
    """What the window must hold: the inputs, the keyboard focus and the
    displays, as the actions so far leave them."""

    def __init__(self, displays):
        self.text = START_TEXT
        self.selection = (0, len(START_TEXT))
        self.decimals = "2"
        self.decimals_item = DECIMALS_ITEMS.index("2")  # the list's choice
        self.round = False
        self.focus = "Edit1"
        self.expanded = False
        self.displays = dict(displays)
        self.error = None  # the text of the error box the last action raised
        # The grades typed since the last clear, keystroke by keystroke: what
        # the tallies count, whatever the text holds now.
        self.typed = [0] * 6

    def insert(self, piece):
        start, end = self.selection
        self.text = self.text[:start] + piece + self.text[end:]
        self.selection = (start + len(piece), start + len(piece))

    def focus_grade_input(self):
        # Every recalculation gives the grade input the keyboard; entered
        # from elsewhere, all of it selected.
        if self.focus != "Edit1":
            self.focus = "Edit1"
            self.selection = (0, len(self.text))


class LongUse:
    def __init__(self, args, report):
        self.args = args
        self.report = report
        self.names = control_names(args.layout)
        self.tab_order = tab_order(args.layout)
        self.random = random.Random(args.seed)
        self.program = Program([args.exe], TITLE, env=constants.GERMAN, names=self.names, probe_exe=args.probe)
        self.oracle = Oracle(args.oracle, self.program.probe.env)
        first = self.program.snapshot()
        self.model = Model({name: first.text(name) for name in DISPLAYS})
        self.compact_client = first.client
        self.step = 0
        self.action = "start"
        self.counts = {"recalculations": 0, "error boxes": 0}

    # The check after each action.

    def differences(self, snapshot):
        model = self.model
        found = []

        def compare(what, have, want):
            if have != want:
                found.append(f"{what}: {short(have)}, expected {short(want)}")

        compare("Edit1", snapshot.text("Edit1"), model.text)
        compare("Edit1 selection", snapshot.controls["Edit1"].selection, model.selection)
        compare("dezimal", snapshot.text("dezimal"), model.decimals)
        compare("dezimal item", snapshot.controls["dezimal"].current, model.decimals_item)
        compare("rundenCB", snapshot.controls["rundenCB"].checked, int(model.round))
        for name in DISPLAYS:
            compare(name, snapshot.text(name), model.displays[name])
        boxes = [(box["caption"], box["text"]) for box in snapshot.msgboxes]
        compare("error box", boxes, [(TITLE, model.error)] if model.error else [])
        if not model.error and model.focus is not None:
            compare("focus", snapshot.focus, model.focus)
        compare("details shown", snapshot.client != self.compact_client, model.expanded)
        return found

    def settle(self):
        """Waits until the window shows the model; fails the run if it never
        does, or the program has gone."""
        end = time.monotonic() + scaled(self.args.patience)
        while True:
            if not self.program.running():
                self.stop_run([f"the program ended (exit status {self.program.exit_code()})"])
            try:
                snapshot = self.program.snapshot()
                found = self.differences(snapshot)
            except (ProbeTimeout, RuntimeError, KeyError) as error:
                snapshot, found = None, [f"{type(error).__name__}: {error}"]
            if not found:
                return snapshot
            if time.monotonic() > end:
                self.stop_run(found)
            time.sleep(0.1)

    def stop_run(self, found):
        self.report.stop(f"step {self.step} ({self.action}), seed {self.args.seed}", *found)

    # Recalculations as the window does them.

    def recalculate(self):
        model = self.model
        model.focus_grade_input()
        displays, error = self.oracle.ask(model.text, model.decimals, model.round)
        self.counts["recalculations"] += 1
        # The oracle counts the grades of the text; the window shows those
        # typed, also before an error.
        typed = {name: str(count) for name, count in zip(TALLIES, model.typed)}
        if error:
            model.error = error
            model.displays.update(typed)
        else:
            model.displays = dict(displays, **typed)
            lines = model.displays["textRT"].split("\r\n")
            for grade, count in enumerate(model.typed, 1):
                lines = [f"Note{grade} : {count}" if line.startswith(f"Note{grade} : ") else line for line in lines]
            model.displays["textRT"] = "\r\n".join(lines)

    def clear(self):
        model = self.model
        if model.text:
            model.text, model.selection = "", (0, 0)
            self.recalculate()
        model.typed = [0] * 6
        for name in TALLIES + ["gesamtLB", "ergebnisLB"]:
            model.displays[name] = CLEARED

    def close_error_box(self, snapshot):
        box = snapshot.msgboxes[0]
        self.program.keys("Return", xwindow=box["xwindow"])
        self.model.error = None
        self.counts["error boxes"] += 1

    # Actions.

    def to_grade_input(self):
        """Tab until the grade input has the keyboard; entered from the
        keyboard, it selects all it holds."""
        model = self.model
        if model.focus == "Edit1":
            return
        here = self.tab_order.index(model.focus) if model.focus in self.tab_order else -1
        tabs = len(self.tab_order) - here if here >= 0 else 1
        self.program.keys(*["Tab"] * tabs)
        model.focus = "Edit1"
        model.selection = (0, len(model.text))

    def type_grades(self, count):
        self.to_grade_input()
        grades = "".join(self.random.choice("123456") for _ in range(count))
        self.program.type(grades)
        for grade in grades:
            self.model.typed[int(grade) - 1] += 1
            self.model.insert(grade)
            self.recalculate()
            if self.model.error:
                # The box takes the keyboard: the test types one grade at a
                # time while the text holds something that is not a grade.
                return

    def act_type_grade(self):
        self.to_grade_input()
        self.type_grades(1)

    def act_type_grades(self):
        self.to_grade_input()
        if self.valid_text():
            self.type_grades(self.random.randint(2, 6))
        else:
            self.type_grades(1)

    def act_refused_key(self):
        self.to_grade_input()
        # A refused key changes nothing; the grade after it shows that it
        # really did nothing.
        self.program.keys(self.random.choice(REFUSED_KEYS))
        self.type_grades(1)

    def act_backspace(self):
        self.to_grade_input()
        model = self.model
        start, end = model.selection
        self.program.keys("BackSpace")
        if start != end:
            model.text, model.selection = model.text[:start] + model.text[end:], (start, start)
        elif start > 0:
            model.text, model.selection = model.text[:start - 1] + model.text[start:], (start - 1, start - 1)
        else:
            return
        self.recalculate()

    def act_delete(self):
        self.to_grade_input()
        model = self.model
        start, end = model.selection
        self.program.keys("Delete")
        if start != end:
            model.text = model.text[:start] + model.text[end:]
        elif start < len(model.text):
            model.text = model.text[:start] + model.text[start + 1:]
        else:
            return
        model.selection = (start, start)
        self.recalculate()

    def act_move_caret(self):
        self.to_grade_input()
        model = self.model
        start, end = model.selection
        length = len(model.text)
        moves = {"Home": (0, 0), "End": (length, length)}
        if start == end:
            # From a plain caret only: with a selection, which end the caret
            # is at decides, and the control does not say.
            moves.update({"Left": (max(start - 1, 0),) * 2, "Right": (min(start + 1, length),) * 2,
                          "shift+Home": (0, start), "shift+End": (start, length)})
        key = self.random.choice(sorted(moves))
        self.program.keys(key)
        model.selection = moves[key]

    def act_paste(self):
        self.to_grade_input()
        piece = self.paste_text()
        self.program.set_clipboard(piece)
        self.program.keys("shift+Insert")
        self.model.insert(piece)
        # A paste always announces a change, even of text for itself.
        self.recalculate()

    def act_rounding(self):
        self.program.click("rundenCB")
        self.model.round = not self.model.round
        # The click gave the switch the keyboard; the recalculation takes it
        # back to the grade input.
        self.model.focus = "rundenCB"
        self.recalculate()

    def act_decimals(self):
        model = self.model
        here = self.tab_order.index(model.focus) if model.focus in self.tab_order else -1
        target = self.tab_order.index("dezimal")
        tabs = (target - here) % len(self.tab_order) if here >= 0 else target + 1
        digit = self.random.choice("0123456789")
        if tabs:
            self.program.keys(*["Tab"] * tabs)
        self.program.keys(digit)
        if here < 0 or here > target:
            # On the way round, the grade input took the keyboard and
            # selected its text.
            model.selection = (0, len(model.text))
        model.focus = "dezimal"
        # Entered from the keyboard, the box's text is selected: a digit of
        # the list chooses its item, unless it is the item chosen and the
        # text already; any other digit becomes the text, and the list's
        # choice stays.
        item = DECIMALS_ITEMS.index(digit) if digit in DECIMALS_ITEMS else -1
        if item >= 0 and item == model.decimals_item and model.decimals == digit:
            return
        if item >= 0 and item != model.decimals_item:
            model.decimals_item = item
        model.decimals = digit
        self.recalculate()

    def act_clear_button(self):
        self.program.click("BitBtn2")
        self.model.focus = "BitBtn2"
        self.clear()

    def act_escape(self):
        self.program.keys("Escape")
        self.clear()

    def act_details(self):
        self.program.click("detailsBtn")
        self.model.expanded = not self.model.expanded
        self.model.focus = None  # read once the window has changed

    def act_copy(self):
        # Something else on the clipboard first, so that only this press can
        # put the report there.
        self.program.set_clipboard(COPY_SENTINEL)
        self.program.click("kopierenBtn")
        self.model.focus = None  # read once the window has changed
        want = self.model.displays["textRT"].replace("\r\n", "\n")
        end = time.monotonic() + scaled(self.args.patience)
        while True:
            have = x11.read_clipboard()
            if have == want:
                return
            if time.monotonic() > end:
                self.stop_run([f"clipboard: {short(have)}, expected {short(want)}"])
            time.sleep(0.2)

    # Choices.

    def valid_text(self):
        return all(c in "123456" for c in self.model.text)

    def paste_text(self):
        digits = lambda n: "".join(self.random.choice("123456") for _ in range(n))
        kind = self.random.randrange(6)
        if kind == 0:
            return digits(self.random.randint(200, 2000))  # long grade strings
        if kind == 1:
            return digits(self.random.randint(1, 20))
        if kind == 2:
            return digits(self.random.randint(1, 10)) + self.random.choice(ODD) + digits(self.random.randint(1, 10))
        if kind == 3:
            return self.random.choice(ODD)
        if kind == 4:
            return START_TEXT
        return "".join(self.random.choice(ODD) if self.random.randrange(3) == 0 else digits(3)
                       for _ in range(self.random.randint(1, 12)))

    def choose(self):
        table = [
            (self.act_type_grade, 30), (self.act_type_grades, 8), (self.act_refused_key, 6),
            (self.act_backspace, 10), (self.act_delete, 3), (self.act_move_caret, 5), (self.act_paste, 6),
            (self.act_rounding, 5), (self.act_decimals, 5), (self.act_clear_button, 4), (self.act_escape, 3),
            (self.act_details, 2),
        ]
        if self.model.expanded:
            table.append((self.act_copy, 2))
        # Text that is not all grades raises a box on every change: a user
        # would clear it soon, and so does this one, as the text grows long.
        if not self.valid_text() or len(self.model.text) > 3000:
            table += [(self.act_clear_button, 10), (self.act_escape, 10), (self.act_backspace, 10)]
        actions, weights = zip(*table)
        return self.random.choices(actions, weights)[0]

    def run(self):
        started = time.monotonic()
        self.settle()
        for self.step in range(1, self.args.actions + 1):
            act = self.choose()
            self.action = act.__name__[4:].replace("_", " ")
            act()
            if self.args.verbose:
                print(f"step {self.step}: {self.action}: {short(self.model.text)} {self.model.selection} "
                      f"decimals {self.model.decimals} round {self.model.round} focus {self.model.focus}", flush=True)
            snapshot = self.settle()
            if self.model.focus is None:
                self.model.focus = snapshot.focus
            while self.model.error:
                self.close_error_box(snapshot)
                snapshot = self.settle()
        print(f"long use: {self.args.actions} actions in {time.monotonic() - started:.0f} s, "
              f"{self.counts['recalculations']} recalculations, {self.counts['error boxes']} error boxes closed")

    def close(self):
        self.report.check("the oracle ends with its questions, with exit code 0", 0, self.oracle.close())
        self.report.differences("Alt+F4 on the main window ends the program cleanly", close_by_keys(self.program))


def tab_order(layout_header):
    with open(layout_header, encoding="utf-8") as header:
        order = re.search(r"kTabOrder\[\]\s*=\s*\{([^}]*)\}", header.read()).group(1)
    return re.findall(r"Ctl::(\w+)", order)


def short(value):
    text = repr(value)
    return text if len(text) <= 160 else text[:120] + f"... ({len(text)} characters)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", default=os.environ.get("QUOTIENTLING_PROBE_EXE"))
    parser.add_argument("--oracle", required=True)
    parser.add_argument("--layout", required=True)
    parser.add_argument("--actions", type=int, default=150)
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("QUOTIENTLING_LONGUSE_SEED") or random.SystemRandom().randrange(2**32)))
    parser.add_argument("--patience", type=float, default=60.0,
                        help="seconds an action may take to show before the run fails (times the wait scale)")
    parser.add_argument("--verbose", action="store_true", help="print every action")
    args = parser.parse_args()
    print(f"long use: seed {args.seed} (replay with --seed {args.seed}), {args.actions} actions", flush=True)

    def body(report):
        use = LongUse(args, report)
        try:
            use.run()
        finally:
            use.close()
        report.ok(f"{args.actions} actions, every display as the core says")

    Report().run(body)


if __name__ == "__main__":
    main()
