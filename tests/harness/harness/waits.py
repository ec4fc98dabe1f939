"""Waiting for what a program does, never for how fast it does it.

Every wait is the time a program needs on a quiet machine times the wait
scale, QUOTIENTLING_WAIT_SCALE: the 32-bit Windows programs run through
qemu's emulation and get a larger scale (tests/harness/harness.cmake sets
it for their rows, in one place)."""

import os
import time

SCALE = float(os.environ.get("QUOTIENTLING_WAIT_SCALE", "1") or "1")


def scaled(seconds):
    return seconds * SCALE


def wait_for(read, matches, timeout=10.0):
    """Reads until matches(reading) is empty (no differences) or the time is
    up; X events reach the program asynchronously. Returns the last
    differences."""
    end = time.monotonic() + scaled(timeout)
    while True:
        differences = matches(read())
        if not differences or time.monotonic() > end:
            return differences
        time.sleep(0.1)


def until(condition, timeout=10.0, interval=0.1):
    """True once condition() is true, False when the time is up."""
    end = time.monotonic() + scaled(timeout)
    while True:
        if condition():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(interval)
