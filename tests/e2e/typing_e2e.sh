#!/usr/bin/env bash
# End to end: the built program in a real X server, driven with real X key and
# mouse events from outside, read back through the X clipboard.
# Usage: typing_e2e.sh PROGRAM   (run inside an X server, e.g. under xvfb-run)
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/background_program.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

start_program "$program" >"$scratch/out.log" 2>&1
window=$(main_window_id) || fail "the main window did not appear"
xdotool windowfocus --sync "$window"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }

# Copies the report and reads it back until it matches the pattern: X events
# reach the program asynchronously, and a slow (sanitizer) build may still be
# busy with the keys before them. The copy button lies in the details group,
# at 8+304+11, 112+80+11.
expect_report() {
  local what=$1 pattern=$2 actual=
  for _ in $(seq 25); do
    xdotool windowfocus --sync "$window"
    click 323 203
    actual=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    # shellcheck disable=SC2053
    [[ $actual == $pattern ]] && return 0
    sleep 0.2
  done
  fail "report $what:"$'\n'"$actual"
}

# The start text is selected: the first digit replaces it; letters, 0 and 7
# are swallowed by the key rule.
xdotool type --delay 60 '1a0722'
click 290 31   # the details button: show the details
expect_report "after typing 1 2 2" \
  $'Details der Quotientlingsberechnung\n\nNote1 : 1\nNote2 : 2\nNote3 : 0\nNote4 : 0\nNote5 : 0\nNote6 : 0\n\nGesamtzahl   : 3\nQuotientling : 1,66'

# Escape clears; the report is rebuilt from the empty grade text.
xdotool windowfocus --sync "$window"
xdotool key Escape
expect_report "after Escape" $'*Gesamtzahl   : 0\nQuotientling : 0,00'

# Backspace removes a grade and its tally with it.
xdotool windowfocus --sync "$window"
xdotool type --delay 60 '665'
xdotool key BackSpace
expect_report "after 6 6 5 Backspace" $'*Note6 : 2\n\nGesamtzahl   : 2\nQuotientling : 6,00'

# The close button ends the program.
click 332 31
for _ in $(seq 50); do kill -0 "$background_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$background_pid" 2>/dev/null && fail "the close button did not end the program"
wait "$background_pid" || fail "the program ended with an error"
background_pid=
echo "1 passed, 0 failed"
