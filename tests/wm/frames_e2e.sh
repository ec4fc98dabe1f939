#!/usr/bin/env bash
# Under a window manager (openbox): both windows open with their frames
# centred on the screen, and the info window asks for a title bar with the
# close box only and cannot be resized.
# Usage: frames_e2e.sh PROGRAM   (tests/harness/h x-session --openbox)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
main=$program_window
framed() { xprop -id "$main" _NET_FRAME_EXTENTS | grep -q '= '; }
eventually 5 framed || die "openbox drew no frame"
expect_frame_centred "main window" "$main"

click_at "$AT_INFO_BUTTON"
info=$(wait_window "^$TITLE_INFO\$" 10 "the info window did not appear") || die "the info window did not appear"
expect_frame_centred "info window" "$info"

# Motif hints: functions move and close (0x24), decorations border and title
# (0x0a): no minimise, maximise, resize or window menu.
hints=$(xprop -id "$info" _MOTIF_WM_HINTS)
check "info window's Motif hints" "0x3, 0x24, 0xa, 0x0, 0x0" "${hints##*= }"
actions=$(xprop -id "$info" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MOVE; do
  [[ $actions == *"_NET_WM_ACTION_$action"* ]] && ok "info window can $action" || fail "info window cannot $action: $actions"
done
# openbox keeps minimising for every window of this type, whatever the hints.
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
  [[ $actions != *"_NET_WM_ACTION_$action"* ]] && ok "info window refuses $action" ||
    fail "info window allows $action: $actions"
done
