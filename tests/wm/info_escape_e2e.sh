#!/usr/bin/env bash
# Under a window manager (openbox): Escape clears the grades only while the
# main window is the active one. With the info window active, the focus in
# its note or on its OK button, Escape does nothing and the window stays.
# Usage: info_escape_e2e.sh PROGRAM   (tests/harness/h x-session --openbox)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
main=$program_window
activate_window "$main"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
info_shown() { windows "^$TITLE_INFO\$" | grep -q .; }

show_details
activate_window "$main"
# The start text is selected: the grades replace it.
type_text '123456'
six_grades=$'*Note6 : 1\n\nGesamtzahl   : 6\n*'
expect_report "after typing 123456" "$six_grades"

click_at "$AT_INFO_BUTTON"
info=$(wait_window "^$TITLE_INFO\$" 10 "the info window did not appear") || die "the info window did not appear"
# Aside, so the main window's buttons can be reached.
xdotool windowmove --sync "$info" 0 0

# Into the note: the info window becomes active.
click_at "$AT_NOTE" "$info"
eventually 5 active "$info" || die "a click into the note did not activate the info window"
keys Escape
# Tab goes from the note to OK.
keys Tab
keys Escape
# Back in the note, its text copied: the copy comes after both Escapes, so
# once the clipboard has it the program has handled them, and anything
# they did would show by now.
copy_once keys shift+Tab ctrl+a ctrl+c
note=$(clipboard_get)
[[ $note == "Vielen Dank, dass Sie dieses"* ]] && ok "the note copied in the info window" ||
  fail "the note copied in the info window: $note"
active "$info" && ok "the info window keeps the keyboard" || fail "the info window lost the keyboard"
info_shown && ok "Escape leaves the info window open" || fail "Escape closed the info window"
expect_report "after Escape in the info window" "$six_grades"

# In the main window Escape clears, with the info window still showing.
activate_window "$main"
keys Escape
expect_report "after Escape in the main window" $'*Gesamtzahl   : 0\n*'
info_shown && ok "the info window stays with the clear" || fail "the info window went with the clear"
