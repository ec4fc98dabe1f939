#!/usr/bin/env python3
"""make test's summary (scripts/test.sh): each stage's verdict with what its
rows gave, every skip with its reason, every failure by name, and one
closing line "tests: N passed, M failed, K skipped"; its exit code is the
run's verdict, so the line and the verdict cannot disagree.

What is counted:
- a ctest row that passed is one passed; one that failed, timed out or was
  not started before the run's deadline is one failed; one ctest shows as
  skipped (quotientling_skip_test, a harness test that only skipped) is one
  skipped, its reason the "skip WHAT: REASON" line it printed (unless a
  check in it failed: then it failed);
- inside a row that ran, each case it skipped is one skipped more, beside the
  row: a QSKIP (Qt's "SKIP   :" line), the harness's "skip WHAT: REASON", a
  GoogleTest GTEST_SKIP. The row itself still counts as passed when it
  checked anything else; a Qt row whose every test function was skipped
  checked nothing and is not counted as passed;
- a row without a TIMEOUT of its own fails: ctest's default is days;
- a stage that failed without a failed row (its build, its set-up, or ctest
  itself did not get as far) is one failed, by the stage's name, and so is a
  stage that was not started because the run's time was up.

Usage: test-summary.py LOGS   (the folder test.sh wrote: stages, runs, and
per run its rows as ctest lists them, ID.json, and its results, ID.xml)
"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

HARNESS_SKIP = re.compile(r"^skip (.+?): (.*)$", re.M)
QT_SKIP = re.compile(r"^SKIP   : (\S+?\(.*?\)) ?(.*)$", re.M)
QT_PASS = re.compile(r"^PASS   : \S+::(\w+)\(", re.M)
QT_TOTALS = re.compile(r"^Totals: \d+ passed, \d+ failed, \d+ skipped", re.M)
GTEST_SKIP = re.compile(r"^\[  SKIPPED \] ([A-Za-z_]\w*\.\S+)", re.M)
# What a failed check prints: the harness's, Qt's, GoogleTest's.
FAILURE = re.compile(r"^(FAIL |FAIL!  : |\[  FAILED  \] [A-Za-z_])", re.M)
QT_FRAME = {"initTestCase", "cleanupTestCase"}


class Stage:
    def __init__(self, name, verdict, seconds):
        self.name, self.verdict, self.seconds = name, verdict, seconds
        self.passed = 0
        self.failures = 0
        self.failed = []
        self.skipped = []

    def fail(self, line, rows=1):
        """rows failed, said in one line."""
        self.failures += rows
        self.failed.append(line)


def read_table(path, fields):
    rows = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as table:
            for line in table:
                parts = line.rstrip("\n").split("\t")
                if len(parts) == fields:
                    rows.append(parts)
    return rows


def listed_rows(path):
    """The rows ctest was asked to run: name -> has a TIMEOUT of its own."""
    try:
        with open(path, encoding="utf-8") as listing:
            tests = json.load(listing).get("tests", [])
    except (OSError, ValueError):
        return None
    return {t["name"]: any(p.get("name") == "TIMEOUT" for p in t.get("properties", [])) for t in tests}


def results(path):
    """name -> (status, output, seconds, skip message) from ctest's JUnit file."""
    try:
        suite = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    found = {}
    for case in suite.iter("testcase"):
        skipped = case.find("skipped")
        found[case.get("name")] = (case.get("status"), case.findtext("system-out") or "",
                                   float(case.get("time") or 0),
                                   skipped.get("message", "") if skipped is not None else "")
    return found


def inner_skips(output):
    """The cases a row that ran skipped, each with its reason."""
    skips = [f"{what}: {why}" for what, why in HARNESS_SKIP.findall(output)]
    skips += [f"{what} (QSKIP): {why}" for what, why in QT_SKIP.findall(output)]
    skips += [f"{name} (GTEST_SKIP)" for name in dict.fromkeys(GTEST_SKIP.findall(output))]
    return skips


def only_skips(output):
    """A Qt row whose every test function skipped."""
    if not QT_TOTALS.search(output) or not QT_SKIP.search(output):
        return False
    return not [f for f in QT_PASS.findall(output) if f not in QT_FRAME]


def count_run(stage, build, listing, found):
    where = build
    if listing is None:
        listing = {name: True for name in found or {}}
    not_run = [name for name in listing if found is None or name not in found]
    if len(not_run) > 5:
        stage.fail(f"{where}: {len(not_run)} rows not run (ctest did not get to them, or the run's time"
                   f" was up): {', '.join(not_run[:5])}, ...", rows=len(not_run))
    else:
        for name in not_run:
            stage.fail(f"{where} {name}: not run (ctest did not get to it, or the run's time was up)")
    for name, has_timeout in listing.items():
        if name in not_run:
            continue
        status, output, seconds, message = found[name]
        if status == "notrun" and FAILURE.search(output):
            # A skip's exit code that a failing program gave by chance (a Qt
            # test's code is its number of failures).
            stage.fail(f"{where} {name}: ended as a skip, but a check in it failed")
            continue
        if status == "notrun":
            reasons = [why if what == name else f"{what}: {why}" for what, why in HARNESS_SKIP.findall(output)]
            reasons = reasons or [message or "skipped"]
            stage.skipped.append(f"{where} {name}: {'; '.join(reasons)}")
            continue
        if status == "disabled":
            stage.skipped.append(f"{where} {name}: disabled")
            continue
        stage.skipped += [f"{where} {name}: {skip}" for skip in inner_skips(output)]
        if status != "run":
            stage.fail(f"{where} {name} (after {seconds:.0f} s)")
        elif not has_timeout:
            stage.fail(f"{where} {name}: passed, but has no TIMEOUT of its own (ctest's default is days)")
        elif not only_skips(output):
            stage.passed += 1


def main(logs):
    stages = [Stage(name, verdict, seconds)
              for _, name, verdict, seconds in sorted(read_table(os.path.join(logs, "stages"), 4),
                                                      key=lambda row: int(row[0]))]
    by_index = {str(i + 1): stage for i, stage in enumerate(stages)}
    for index, build, run in read_table(os.path.join(logs, "runs"), 3):
        stage = by_index.get(index)
        if stage:
            count_run(stage, build, listed_rows(os.path.join(logs, run + ".json")),
                      results(os.path.join(logs, run + ".xml")))
    for stage in stages:
        if stage.verdict == "not run":
            stage.fail(f"{stage.name}: not started, the run's time was up")
        elif stage.verdict != "passed" and not stage.failed:
            stage.fail(f"{stage.name}: failed outside its rows (its build, its set-up or ctest itself;"
                       " see its output above)")
        if stage.failed:
            stage.verdict = "FAILED" if stage.verdict != "not run" else "NOT RUN"
        print(f"  {stage.name}: {stage.verdict} ({stage.seconds} s): {stage.passed} passed, "
              f"{stage.failures} failed, {len(stage.skipped)} skipped")
    skipped = [line for stage in stages for line in stage.skipped]
    failed = [line for stage in stages for line in stage.failed]
    if skipped:
        print("  skipped:")
        print("\n".join(f"    {line}" for line in skipped))
    if failed:
        print("  failed:")
        print("\n".join(f"    {line}" for line in failed))
    failures = sum(s.failures for s in stages)
    print(f"tests: {sum(s.passed for s in stages)} passed, {failures} failed, {len(skipped)} skipped")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
