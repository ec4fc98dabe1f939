#!/usr/bin/env bash
# Under a window manager (openbox): Escape clears the grades only while the
# main window is the active one. With the info window active, the focus in
# its note or on its OK button, Escape does nothing and the window stays.
# Usage: info_escape_e2e.sh PROGRAM   (inside with-openbox.sh)
set -euo pipefail
program=$1
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/../support/background_program.sh"

start_program "$program"
main=$(main_window_id) || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Copies the report with the copy button (in the details group, at 8+304+11,
# 112+80+11) and waits until it matches the pattern.
expect_report() {
  local what=$1 pattern=$2 actual=
  for _ in $(seq 25); do
    xdotool mousemove --window "$main" 323 203 click 1
    sleep 0.2
    actual=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    # shellcheck disable=SC2053
    [[ $actual == $pattern ]] && return 0
  done
  fail "report $what:"$'\n'"$actual"
}

xdotool mousemove --window "$main" 290 31 click 1   # the details button
sleep 0.3
xdotool windowactivate --sync "$main"
# The start text is selected: the grades replace it.
xdotool type --delay 60 '123456'
six_grades=$'*Note6 : 1\n\nGesamtzahl   : 6\n*'
expect_report "after typing 123456" "$six_grades"

xdotool mousemove --window "$main" 339 79 click 1   # the info button
info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
[ -n "$info" ] || fail "the info window did not appear"
# Aside, so the main window's buttons can be reached.
xdotool windowmove --sync "$info" 0 0

# Into the note (at 8+112, 8+9, 161 x 99): the info window becomes active.
xdotool mousemove --window "$info" 180 60 click 1
wait_until active "$info" || fail "a click into the note did not activate the info window"
xdotool key Escape
# Tab goes from the note to OK.
xdotool key Tab
xdotool key Escape
sleep 0.5
active "$info" || fail "the info window lost the keyboard"
xdotool search --onlyvisible --name '^Info$' >/dev/null || fail "Escape closed the info window"
expect_report "after Escape in the info window" "$six_grades"

# In the main window Escape clears, with the info window still showing.
xdotool windowactivate --sync "$main"
xdotool key Escape
expect_report "after Escape in the main window" $'*Gesamtzahl   : 0\n*'
xdotool search --onlyvisible --name '^Info$' >/dev/null || fail "the info window went with the clear"
echo "Escape in the info window: passed"
