"""The one harness of the tests that drive a program from outside: on an X
display (Xvfb, openbox), under wine (a session of tests/harness/wine-session.sh),
read back through the probe, the X clipboard and the window manager. Python
tests import it; shell tests call the same code through tests/harness/h
(sourced as tests/harness/harness.sh). README.md shows the shape of a test."""

from . import constants, x11
from .probe import Probe, ProbeSilent, ProbeTimeout, Snapshot, control_names, escape, unescape
from .program import Program
from .report import Report, Stop
from .waits import SCALE, scaled, until, wait_for
from .wine import (reg, reg_add, reg_delete, reg_present, reg_subkeys, reg_value, set_regional_settings,
                   unix_path, windows_path)

__all__ = ["constants", "x11", "Probe", "ProbeSilent", "ProbeTimeout", "Snapshot", "control_names", "escape",
           "unescape", "Program", "Report", "Stop", "SCALE", "scaled", "until", "wait_for", "reg", "reg_add", "reg_delete",
           "reg_present", "reg_subkeys", "reg_value", "set_regional_settings", "unix_path", "windows_path"]
