#!/usr/bin/env bash
# Under a window manager (openbox): the info window stays on top of the main
# window, yet every modal box and dialog of the program opens above it, and
# the info window is back on top once they are closed. Read from the stacking
# order the window manager keeps.
# Usage: dialogs_e2e.sh PROGRAM   (inside with-openbox.sh, and inside
# private-cups.sh for the print dialog)
set -euo pipefail
program=$1
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/../support/background_program.sh"

start_program "$program"
main=$(main_window_id) || fail "the main window did not appear"
sleep 0.5

# The info button (328,63, 23 x 33): the info window covers the middle.
xdotool mousemove --window "$main" 339 79 click 1
info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
[ -n "$info" ] || fail "the info window did not appear"
wait_until above "$info" "$main" || fail "the info window is not above the main window"

info_on_top_again() {
  local what=$1
  wait_until above "$info" "$main" || fail "after $what the info window is not above the main window"
  xprop -id "$info" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "after $what the info window no longer stays on top"
  # Clicking the main window does not bring it over the info window.
  xdotool mousemove --window "$main" 150 100 click 1
  sleep 0.3
  above "$info" "$main" || fail "after $what the main window came over the info window"
}

# A letter pasted into the grade input: the conversion error box. The main
# window keeps the keyboard while the info window shows.
printf '1h' | xclip -selection clipboard >/dev/null 2>&1
xdotool key --clearmodifiers shift+Insert
box=$(new_window "$main" "$info") || fail "no error box appeared"
wait_until above "$box" "$info" || fail "the error box opened under the info window: $(stacking | tr '\n' ' ')"
xdotool windowactivate --sync "$box" key Return
wait_until bash -c "! xprop -root _NET_CLIENT_LIST_STACKING | grep -qi $(printf '0x%x' "$box")" ||
  fail "the error box did not close"
info_on_top_again "the error box"

# The print dialog and its properties dialog, with the details shown. The
# info window covers the details button, so the user drags it aside first.
# The print button lies in the details group at 8+304+11, 112+104+11.
xdotool windowmove "$info" 0 500
sleep 0.3
xdotool mousemove --window "$main" 290 31 click 1
sleep 0.3
xdotool mousemove --window "$main" 323 227 click 1
dialog=$(new_window "$main" "$info") || fail "no print dialog appeared"
wait_until above "$dialog" "$info" || fail "the print dialog opened under the info window: $(stacking | tr '\n' ' ')"
# Alt+E first reaches "Eigenschaften" ("Einstellungen" shares the letter), so
# it takes the focus and Space presses it.
xdotool windowactivate --sync "$dialog" key alt+e space
properties=$(new_window "$main" "$info" "$dialog") || fail "no properties dialog appeared"
wait_until above "$properties" "$info" ||
  fail "the properties dialog opened under the info window: $(stacking | tr '\n' ' ')"
# Still modal for the print dialog: the info window has not come back.
xprop -id "$info" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE &&
  fail "the info window stays on top while the properties dialog shows"
xdotool windowactivate --sync "$properties" key Escape
wait_until bash -c "! xprop -root _NET_CLIENT_LIST_STACKING | grep -qi $(printf '0x%x' "$properties")" ||
  fail "the properties dialog did not close"
above "$dialog" "$info" || fail "the print dialog went under the info window after its properties closed"
xdotool windowactivate --sync "$dialog" key Escape
wait_until bash -c "! xprop -root _NET_CLIENT_LIST_STACKING | grep -qi $(printf '0x%x' "$dialog")" ||
  fail "the print dialog did not close"
info_on_top_again "the print dialog"
echo "dialogs above the info window: passed"
