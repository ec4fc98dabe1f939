#!/usr/bin/env bash
# Under a window manager (openbox): the info window stays on top of the main
# window, yet every modal box and dialog of the program opens above it, and
# the info window is back on top once they are closed. Read from the stacking
# order the window manager keeps.
# Usage: dialogs_e2e.sh PROGRAM   (tests/harness/h x-session --openbox, inside
# tests/print/private-cups.sh for the print dialog)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
main=$program_window

# The info window covers the middle of the main window.
click_at "$AT_INFO_BUTTON"
info=$(wait_window "^$TITLE_INFO\$" 10 "the info window did not appear") || die "the info window did not appear"
eventually 5 above "$info" "$main" || die "the info window is not above the main window"
kept_above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
gone() { ! stacking | tr ' ' '\n' | grep -qx "$1"; }

info_on_top_again() {
  local what=$1
  eventually 5 above "$info" "$main" && ok "after $what the info window is above the main window" ||
    fail "after $what the info window is not above the main window"
  kept_above "$info" && ok "after $what the info window stays on top" ||
    fail "after $what the info window no longer stays on top"
  # Clicking the main window (its grade input, left of the info window)
  # does not bring it over the info window. The copy by its key comes after
  # the click: once its report is there, the window manager and the
  # program have handled the click.
  click_at "$AT_GRADE_INPUT"
  copy_once keys ctrl+shift+c
  above "$info" "$main" && ok "after $what a click leaves the info window above the main window" ||
    fail "after $what the main window came over the info window"
}

# A letter pasted into the grade input: the conversion error box. The main
# window keeps the keyboard while the info window shows.
clipboard_set 1h
keys shift+Insert
box=$(new_window "$main" "$info") || die "no error box appeared"
eventually 5 above "$box" "$info" && ok "the error box opens above the info window" ||
  fail "the error box opened under the info window: $(stacking)"
activate_window "$box"
keys Return
eventually 5 gone "$box" || die "the error box did not close"
info_on_top_again "the error box"

# The print dialog and its properties dialog, with the details shown. The
# info window covers the details button, so the user drags it aside first.
xdotool windowmove --sync "$info" 0 500
show_details
click_at "$AT_PRINT_BUTTON"
dialog=$(new_window "$main" "$info") || die "no print dialog appeared"
eventually 5 above "$dialog" "$info" && ok "the print dialog opens above the info window" ||
  fail "the print dialog opened under the info window: $(stacking)"
# Alt+E first reaches "Eigenschaften" ("Einstellungen" shares the letter), so
# it takes the focus and Space presses it.
activate_window "$dialog"
keys alt+e space
properties=$(new_window "$main" "$info" "$dialog") || die "no properties dialog appeared"
eventually 5 above "$properties" "$info" && ok "the properties dialog opens above the info window" ||
  fail "the properties dialog opened under the info window: $(stacking)"
# Still modal for the print dialog: the info window has not come back.
not_kept_above() { ! kept_above "$1"; }
eventually 5 not_kept_above "$info" && ok "the info window gives way while the properties dialog shows" ||
  fail "the info window stays on top while the properties dialog shows"
activate_window "$properties"
keys Escape
eventually 5 gone "$properties" || die "the properties dialog did not close"
above "$dialog" "$info" && ok "the print dialog stays above the info window after its properties" ||
  fail "the print dialog went under the info window after its properties closed"
activate_window "$dialog"
keys Escape
eventually 5 gone "$dialog" || die "the print dialog did not close"
info_on_top_again "the print dialog"
