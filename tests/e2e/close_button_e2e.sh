#!/usr/bin/env bash
# End to end: the built program on a real X server, driven with real X key and
# mouse events from outside, read back through the X clipboard.
# Usage: typing_e2e.sh PROGRAM   (on an X display: tests/harness/h x-session)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
focus_window "$program_window"

# The start text is selected: the first digit replaces it; letters, 0 and 7
# are swallowed by the key rule.
type_text --window "$program_window" '1a0722'
show_details
expect_report "after typing 1 2 2" \
  "$REPORT_HEADING"$'\n\nNote1 : 1\nNote2 : 2\nNote3 : 0\nNote4 : 0\nNote5 : 0\nNote6 : 0\n\nGesamtzahl   : 3\nQuotientling : 1,66'

# Escape clears; the report is rebuilt from the empty grade text.
keys --window "$program_window" Escape
expect_report "after Escape" $'*Gesamtzahl   : 0\nQuotientling : 0,00'

# Backspace removes a grade and its tally with it.
type_text --window "$program_window" '665'
keys --window "$program_window" BackSpace
expect_report "after 6 6 5 Backspace" $'*Note6 : 2\n\nGesamtzahl   : 2\nQuotientling : 6,00'

# The close button ends the program.
click_at "$AT_CLOSE_BUTTON"
wait_program_end 20 || die "the close button did not end the program"
expect_clean_end "the close button"
