#!/usr/bin/env bash
# Under a window manager (openbox): an error box asks for a title bar with
# the close box only, like a message box of the desktop, and cannot be
# resized or maximised.
# Usage: error_box_e2e.sh PROGRAM   (inside with-openbox.sh)
set -euo pipefail
program=$1
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/../support/background_program.sh"

start_program "$program"
main=$(main_window_id) || fail "the main window did not appear"
xdotool windowactivate --sync "$main"

# A letter pasted into the grade input: the conversion error box.
printf '1h' | xclip -selection clipboard >/dev/null 2>&1
xdotool key --clearmodifiers shift+Insert
box=$(new_window "$main") || fail "no error box appeared"
wait_until bash -c "xprop -id $box _NET_WM_ALLOWED_ACTIONS | grep -q '= '" ||
  fail "openbox did not manage the error box"

# Motif hints: functions move and close (0x24), decorations border and title
# (0x0a): no minimise, maximise, resize or window menu.
hints=$(xprop -id "$box" _MOTIF_WM_HINTS)
[[ $hints == *"= 0x3, 0x24, 0xa, 0x0, 0x0" ]] || fail "the error box asks for $hints"
actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MOVE; do
  [[ $actions == *"_NET_WM_ACTION_$action"* ]] || fail "the error box cannot $action: $actions"
done
# openbox keeps minimising (and full screen, for dialogs) whatever the hints.
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  [[ $actions != *"_NET_WM_ACTION_$action"* ]] || fail "the error box allows $action: $actions"
done

xdotool windowactivate --sync "$box" key Return
wait_until bash -c "! xprop -root _NET_CLIENT_LIST_STACKING | grep -qi $(printf '0x%x' "$box")" ||
  fail "the error box did not close"
echo "error box frame: passed"
