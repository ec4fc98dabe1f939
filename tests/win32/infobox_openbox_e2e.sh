#!/usr/bin/env bash
# The info window under a real window manager (openbox), as a desktop shows
# it: above the main window and without a taskbar entry of its own, the main
# window keeping the focus; below the program's message box while that is
# open, and above everything again afterwards. Run in a session of its own:
# the window manager would change the other tests' desktop. Usage (in a
# wine session): tests/harness/h window-manager -- infobox_openbox_e2e.sh
source "$(dirname "$0")/../harness/harness.sh"
windows_window_test
work=$scratch

states() { xprop -id "$1" _NET_WM_STATE | sed 's/.*= //'; }
has_state() { states "$1" | grep -q "_NET_WM_STATE_$2"; }
lacks_state() { ! has_state "$@"; }
above_main() { above "$info" "$main"; }
topmost_of_stack() { stacking | awk '{ print $NF }'; }
# need polls its command: each condition is a function, read again each time.
info_shown() { [ -n "$(x_window "$TITLE_INFO" "$CLASS_INFO")" ]; }

# grades: what the grade input must show once the keys typed have come.
grades_shown() { [ "$(control_text Edit1)" == "$grades" ]; }

start_program "$QUOTIENTLING_EXE"
main=$(x_window "$TITLE_MAIN" "$CLASS_MAIN")
grades=12
type_grades "$grades"
need 10 "the grades typed" grades_shown
win_click SpeedButton1
need 10 "the info window" info_shown
info=$(x_window "$TITLE_INFO" "$CLASS_INFO")
need 10 "the info window stacked" above_main
check "the main window keeps the focus" "$main" "$(h active-window)"
check "kept above other windows" yes "$(has_state "$info" ABOVE && echo yes || echo "no: $(states "$info")")"
check "no taskbar entry" yes "$(has_state "$info" SKIP_TASKBAR && echo yes || echo "no: $(states "$info")")"
# Not taking the focus as it appears, it still takes it when the user clicks
# into it.
active_is() { [ "$(h active-window)" == "$1" ]; }
win_click Memo1 "$TITLE_INFO"
need 10 "the info window active once clicked" active_is "$info"

# Clicking into the main window leaves the info window above it: read once
# the window manager has made the main window active and the program has
# handled the click (a grade typed after it shows).
probe move "$TITLE_INFO" 10 10
win_click Edit1
need 10 "the main window active once clicked" active_is "$main"
grades+=3
type_text 3
need 10 "a grade typed after the click" grades_shown
check "still above the active main window" yes "$(above_main && echo yes || echo "no: $(stacking)")"

# A message box of the main window: the info window steps down for it.
setsid timeout 60 wine "$QUOTIENTLING_PROBE_EXE" hold-clipboard 15000 >"$work/hold.log" 2>&1 </dev/null &
holder=$!
need 20 "a program holding the clipboard" grep -q held "$work/hold.log"
win_click detailsBtn
win_click kopierenBtn
need 10 "the error box" message_box_shown
box=$(h win box-window)
need 10 "the info window no longer kept above" lacks_state "$info" ABOVE
check "the error box is the top window" "$box" "$(topmost_of_stack)"
close_message_box
kill "$holder" 2>/dev/null || true
need 10 "the info window kept above again" has_state "$info" ABOVE
check "above the main window again" yes "$(above_main && echo yes || echo "no: $(stacking)")"

# Minimising the main window takes the info window off the screen with it;
# restoring the main window brings it back where it was.
iconic() { toplevel "$TITLE_MAIN" "$CLASS_MAIN" | cut -d' ' -f8; }
iconic_is() { [ "$(iconic)" == "$1" ]; }
info_state() { toplevel "$TITLE_INFO" "$CLASS_INFO" | cut -d' ' -f1,4,5; }
info_state_is() { [ "$(info_state)" == "$1" ]; }
probe move "$TITLE_INFO" 30 40
xdotool windowminimize "$main"
need 10 "the main window minimised" iconic_is 1
need 10 "the info window hidden with it" info_state_is "0 30 40"
check "nothing of the program on the screen" "" "$(windows "^($TITLE_INFO|$TITLE_MAIN)\$")"
activate_window "$main"
need 10 "the main window restored" iconic_is 0
need 10 "the info window back where it was" info_state_is "1 30 40"
need 10 "and above the main window" above_main
check "kept above other windows again" yes "$(has_state "$info" ABOVE && echo yes || echo "no: $(states "$info")")"

# An info window closed before stays closed.
win_click OKButton "$TITLE_INFO"
need 10 "OK hides it" info_state_is "0 30 40"
xdotool windowminimize "$main"
need 10 "minimised again" iconic_is 1
activate_window "$main"
need 10 "restored again" iconic_is 0
# Read once the program has handled the restoring: a grade typed after it
# shows.
grades+=4
type_text 4
need 10 "a grade typed after the restoring" grades_shown
check "a closed info window stays hidden" "0 30 40" "$(info_state)"
close_by_keys
