#!/usr/bin/env bash
# Under a window manager (openbox): an error box asks for a title bar with
# the close box only, like a message box of the desktop, and cannot be
# resized or maximised.
# Usage: error_box_e2e.sh PROGRAM   (tests/harness/h x-session --openbox)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
main=$program_window
activate_window "$main"

# A letter pasted into the grade input: the conversion error box.
clipboard_set 1h
keys shift+Insert
box=$(new_window "$main") || die "no error box appeared"
managed() { xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q '= '; }
eventually 5 managed || die "openbox did not manage the error box"

# Motif hints: functions move and close (0x24), decorations border and title
# (0x0a): no minimise, maximise, resize or window menu.
hints=$(xprop -id "$box" _MOTIF_WM_HINTS)
check "the error box's Motif hints" "0x3, 0x24, 0xa, 0x0, 0x0" "${hints##*= }"
actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MOVE; do
  [[ $actions == *"_NET_WM_ACTION_$action"* ]] && ok "the error box can $action" ||
    fail "the error box cannot $action: $actions"
done
# openbox keeps minimising (and full screen, for dialogs) whatever the hints.
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  [[ $actions != *"_NET_WM_ACTION_$action"* ]] && ok "the error box refuses $action" ||
    fail "the error box allows $action: $actions"
done

activate_window "$box"
keys Return
closed() { ! stacking | tr ' ' '\n' | grep -qx "$box"; }
eventually 5 closed && ok "the error box closes on Return" || fail "the error box did not close"
