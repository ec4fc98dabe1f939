#!/usr/bin/env bash
# Under a window manager (openbox): both windows open with their frames
# centred on the screen, and the info window asks for a title bar with the
# close box only and cannot be resized.
# Usage: frames_e2e.sh PROGRAM   (inside with-openbox.sh)
set -euo pipefail
program=$1
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/../support/background_program.sh"

start_program "$program"
main=$(main_window_id) || fail "the main window did not appear"
wait_until bash -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q '= '" || fail "openbox drew no frame"
expect_frame_centred "main window" "$main"

# The middle of the info button (328,63, 23 x 33).
xdotool mousemove --window "$main" 339 79 click 1
info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
[ -n "$info" ] || fail "the info window did not appear"
expect_frame_centred "info window" "$info"

# Motif hints: functions move and close (0x24), decorations border and title
# (0x0a): no minimise, maximise, resize or window menu.
hints=$(xprop -id "$info" _MOTIF_WM_HINTS)
[[ $hints == *"= 0x3, 0x24, 0xa, 0x0, 0x0" ]] || fail "info window asks for $hints"
actions=$(xprop -id "$info" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MOVE; do
  [[ $actions == *"_NET_WM_ACTION_$action"* ]] || fail "info window cannot $action: $actions"
done
# openbox keeps minimising for every window of this type, whatever the hints.
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
  [[ $actions != *"_NET_WM_ACTION_$action"* ]] || fail "info window allows $action: $actions"
done
echo "frames: passed"
