#!/usr/bin/env bash
# End to end: the built program on a real X server, ended by its own close
# button, clicked from outside. (Typing, clearing and the report are rows of
# the behaviour table, tests/behaviour.)
# Usage: close_button_e2e.sh PROGRAM   (on an X display: tests/harness/h x-session)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
focus_window "$program_window"

# The close button ends the program.
click_at "$AT_CLOSE_BUTTON"
wait_program_end 20 || die "the close button did not end the program"
expect_clean_end "the close button"
