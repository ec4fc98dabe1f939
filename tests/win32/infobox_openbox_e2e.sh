#!/usr/bin/env bash
# The info window under a real window manager (openbox), as a desktop shows
# it: above the main window and without a taskbar entry of its own, the main
# window keeping the focus; below the program's message box while that is
# open, and above everything again afterwards. Run in a session of its own:
# the window manager would change the other tests' desktop.
source "$(dirname "$0")/print_copy_info_common.sh"

openbox >"$work/openbox.log" 2>&1 </dev/null &
wm=$!
stop_wm() { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
extra_cleanup=stop_wm
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window; }
need 20 "openbox" wm_running

# The X windows from bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# An X window id as xprop writes it (0x600001).
hex() { printf '0x%x' "$1"; }
topmost_of_stack() { stacking | awk '{ print $NF }'; }
states() { xprop -id "$1" _NET_WM_STATE | sed 's/.*= //'; }
has_state() { states "$1" | grep -q "_NET_WM_STATE_$2"; }
lacks_state() { ! has_state "$@"; }
above_main() {  # the info window later in the stacking than the main window
  stacking | tr ' ' '\n' | awk -v m="$main" -v i="$info" '$0 == m { seen = 1 } $0 == i && seen { found = 1 } END { exit !found }'
}

start_program
main=$(hex "$(x_window Quotientling TForm1)")
click Quotientling Unit1 SpeedButton1
need 10 "the info window" test -n "$(x_window Info TAboutBox)"
info=$(hex "$(x_window Info TAboutBox)")
need 10 "the info window stacked" above_main
check "the main window keeps the focus" "$main" "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
check "kept above other windows" yes "$(has_state "$info" ABOVE && echo yes || echo "no: $(states "$info")")"
check "no taskbar entry" yes "$(has_state "$info" SKIP_TASKBAR && echo yes || echo "no: $(states "$info")")"
# Not taking the focus as it appears, it still takes it when the user clicks
# into it.
active_is() { [ "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')" == "$1" ]; }
click Info infobox_unit Memo1
need 10 "the info window active once clicked" active_is "$info"

# Clicking into the main window leaves the info window above it.
probe move Info 10 10
click Quotientling Unit1 Edit1
sleep 1
check "still above the active main window" yes "$(above_main && echo yes || echo "no: $(stacking)")"

# A message box of the main window: the info window steps down for it.
setsid timeout 60 wine "$PROBE_EXE" hold-clipboard 15000 >"$work/hold.log" 2>&1 </dev/null &
holder=$!
need 20 "a program holding the clipboard" grep -q held "$work/hold.log"
click Quotientling Unit1 detailsBtn
click Quotientling Unit1 kopierenBtn
need 10 "the error box" message_box_shown
box=$(hex "$(probe msgbox Quotientling | awk -F'\t' '$1 == "msgbox" { print $3; exit }')")
need 10 "the info window no longer kept above" lacks_state "$info" ABOVE
check "the error box is the top window" "$box" "$(topmost_of_stack)"
close_message_box
kill "$holder" 2>/dev/null || true
need 10 "the info window kept above again" has_state "$info" ABOVE
check "above the main window again" yes "$(above_main && echo yes || echo "no: $(stacking)")"

# Minimising the main window takes the info window off the screen with it;
# restoring the main window brings it back where it was.
iconic() { probe toplevel Quotientling | awk -F'\t' '$3 == "TForm1" { print $12; exit }'; }
info_state() { toplevel Info TAboutBox | cut -d' ' -f1,4,5; }
info_state_is() { [ "$(info_state)" == "$1" ]; }
probe move Info 30 40
xdotool windowminimize "$main"
need 10 "the main window minimised" test "$(iconic)" == 1
need 10 "the info window hidden with it" info_state_is "0 30 40"
check "nothing of the program on the screen" "" "$(xdotool search --onlyvisible --name '^(Info|Quotientling)$' 2>/dev/null)"
xdotool windowactivate "$main"
need 10 "the main window restored" test "$(iconic)" == 0
need 10 "the info window back where it was" info_state_is "1 30 40"
need 10 "and above the main window" above_main
check "kept above other windows again" yes "$(has_state "$info" ABOVE && echo yes || echo "no: $(states "$info")")"

# An info window closed before stays closed.
click Info infobox_unit OKButton
need 10 "OK hides it" info_state_is "0 30 40"
xdotool windowminimize "$main"
need 10 "minimised again" test "$(iconic)" == 1
xdotool windowactivate "$main"
need 10 "restored again" test "$(iconic)" == 0
sleep 1
check "a closed info window stays hidden" "0 30 40" "$(info_state)"
