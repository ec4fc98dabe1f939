"""One way for every test to say what it found: a check compares, a failure
is recorded and the test goes on, a stop records and ends the test. The last
line of every test is "N passed, M failed"; the exit code says the same, and
a test that only skipped ends with SKIPPED, which ctest shows as a skip
(SKIP_RETURN_CODE, tests/harness/harness.cmake)."""

import sys

SKIPPED = 77


class Stop(Exception):
    """The test cannot go on; the failure is recorded already."""


class Report:
    def __init__(self, out=sys.stdout):
        self.passed = 0
        self.failed = 0
        self.skipped = 0
        self.out = out

    def ok(self, what):
        self.passed += 1
        print(f"ok   {what}", file=self.out, flush=True)

    def skip(self, what, reason):
        """A row that is not run here, and why."""
        self.skipped += 1
        print(f"skip {what}: {reason}", file=self.out, flush=True)

    def fail(self, what, *details):
        """Records a failure; the test goes on."""
        self.failed += 1
        print(f"FAIL {what}", file=self.out, flush=True)
        for line in details:
            print(f"     {line}", file=self.out, flush=True)

    def stop(self, what, *details):
        """Records a failure and ends the test (raises Stop)."""
        self.fail(what, *details)
        raise Stop(what)

    def check(self, what, want, have):
        if have == want:
            self.ok(what)
            return True
        self.fail(what, f"expected: {want!r}", f"actual:   {have!r}")
        return False

    def differences(self, what, found):
        """A row checked as a list of differences: none is a pass."""
        if found:
            self.fail(what, *found)
        else:
            self.ok(what)
        return not found

    def summary(self):
        print(f"{self.passed} passed, {self.failed} failed", file=self.out, flush=True)
        if self.failed:
            return 1
        return SKIPPED if self.skipped and not self.passed else 0

    def run(self, body):
        """Runs body(self) and ends the process with the summary's code; an
        unexpected error is one more failure, with its story."""
        try:
            body(self)
        except Stop:
            pass
        except Exception as error:  # the test's own fault or the harness's: say which line
            import traceback
            from . import story
            story.tell(f"the test stopped: {type(error).__name__}: {error}")
            self.fail(f"the test stopped: {type(error).__name__}: {error}",
                      *traceback.format_exc().rstrip().splitlines()[-6:])
        sys.exit(self.summary())
