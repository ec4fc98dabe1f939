#!/usr/bin/env bash
# The info window of the Windows program: shown on top without taking the
# keyboard, centred the first time and later where it was left, Escape
# leaves it open, OK and Alt+F4 hide it, it gives up its top-most
# place while a message box is open, and its links reach the shell: a
# stand-in registered for http and mailto in the test prefix records them.
source "$(dirname "$0")/../harness/harness.sh"
windows_window_test
work=$scratch

info() { toplevel "$TITLE_INFO" "$CLASS_INFO"; }
info_is() { [ "$(info | cut -d' ' -f"$1")" == "$2" ]; }
maker() { sed -n "s/.*$1 = \"\(.*\)\";/\1/p" "$LAYOUT_DIR/maker_settings.h"; }
links=$work/links.txt
link_records() { if [ -s "$links" ]; then wc -l <"$links"; else echo 0; fi; }
link_recorded() { [ "$(link_records)" -ge "$1" ]; }
# The stand-ins the shell started, listed by wine from their start on.
stand_ins_ended() { [ -z "$(probe processes "$(basename "$QUOTIENTLING_PROBE_EXE")")" ]; }
# grades_typed DIGITS: typed into the main window, and shown there. X input
# reaches the program in order, so once they show, the program has handled
# every click and key before them too.
grades=
grades_shown() { [ "$(control_text Edit1)" == "$grades" ]; }
grades_typed() {
  grades+=$1
  type_grades "$1"
  eventually 10 grades_shown
}

associate() {  # SCHEME COMMAND
  reg add "HKCR\\$1\\shell\\open\\command" /ve /d "$2" /f >/dev/null
}
stand_in="\"$(windows_path "$QUOTIENTLING_PROBE_EXE")\" record \"$(windows_path "$links")\" \"%1\""
associate http "$stand_in"
associate mailto "$stand_in"

read -r screen_width screen_height < <(probe screen | cut -f2,3 | tr '\t' ' ')

# --scaled DPI: the session runs at DPI; the window and its controls are the
# layout's places and sizes at 96 dpi times DPI/96, rounded.
if [ "${1:-}" == "--scaled" ]; then
  dpi=$2
  scaled() { awk -v v="$1" -v d="$dpi" 'BEGIN { printf "%d", int(v * d / 96 + 0.5) }'; }
  place() {  # NAME: "LEFT TOP WIDTH HEIGHT" in the window's client area
    h win place "$1" "$TITLE_INFO"
  }
  start_program "$QUOTIENTLING_EXE"
  win_click SpeedButton1
  need 10 "the info window" info_is 1 1
  check "client area" "$(scaled 298) $(scaled 212)" "$(h win client "$TITLE_INFO")"
  check "the note" "$(scaled 120) $(scaled 17) $(scaled 161) $(scaled 99)" "$(place Memo1)"
  check "the logo" "$(scaled 16) $(scaled 16) $(scaled 100) $(scaled 100)" "$(place ProgramIcon)"
  check "the OK button" "$(scaled 111) $(scaled 180) $(scaled 75) $(scaled 25)" "$(place OKButton)"
  close_by_keys
  exit 0
fi

start_program "$QUOTIENTLING_EXE"
grades_typed 12 || die "the grades typed at start: $(control_text Edit1)"
main=$(h win window)
edit1=$(control_handle Edit1)
check "hidden at start" "0" "$(info | cut -d' ' -f1)"

win_click SpeedButton1
need 10 "the info window" info_is 1 1
read -r visible enabled topmost left top width height _ < <(info)
check "shown, enabled and on top" "1 1 1" "$visible $enabled $topmost"
# A dialog frame with the close box only, no tool window's small caption; its
# owner keeps it off the taskbar.
check "a dialog frame, owned, not a tool window" "popup border dlgframe sysmenu dlgmodalframe topmost owned" \
  "$(probe styles "$TITLE_INFO" | awk -F'\t' -v class="$CLASS_INFO" '$3 == class { print $4; exit }')"
check "centred on the screen the first time" \
  "$(((screen_width - width) / 2)) $(((screen_height - height) / 2))" "$left $top"
check "the grade input keeps the keyboard" "$edit1" "$(focus_handle)"
check "the main window stays active" "$main" "$(h win active)"
# Keys go where the keyboard is, without giving any window the focus first.
type_text 3
grades+=3
check "typing goes on in the grade input" yes "$(eventually 10 grades_shown && echo yes || echo "no: $(control_text Edit1)")"
# The panel's border: a 1-pixel lowered outer and a 1-pixel raised inner
# bevel, read off the screen along the diagonals from its corners.
check "the panel's bevels" "shadow highlight face highlight shadow face" \
  "$(probe bevel "$TITLE_INFO" "$(h win id Panel1 "$TITLE_INFO")" | cut -f2- | tr '\t' ' ')"

# As the user first sees it, away from the main window.
if [ -n "${SCREENSHOT_DIR:-}" ]; then
  probe move "$TITLE_INFO" 40 40
  # A picture for people, not a check: a second for the moved window to be
  # painted.
  sleep 1
  import -window root -crop "$(info | awk '{ print $6 + 40 "x" $7 + 40 "+" $4 - 20 "+" $5 - 20 }')" +repage \
    "$SCREENSHOT_DIR/windows-info-window.png"
fi

# Shown already, the info button neither moves it nor takes the keyboard.
# A grade typed after the click lands in the grade input once the click is
# handled.
probe move "$TITLE_INFO" 20 20
win_click SpeedButton1
type_text 4
grades+=4
check "and the keyboard in the grade input" yes "$(eventually 10 grades_shown && echo yes || echo "no: $(control_text Edit1)")"
check "the info button leaves a shown window where it is" "1 20 20" "$(info | cut -d' ' -f1,4,5)"
check "the grade input has the focus" "$edit1" "$(focus_handle)"

# Escape in the info window leaves it open and the main window alone; a
# letter after it lands in the note once Escape is handled.
note_size() { control_text Memo1 "$TITLE_INFO" | wc -c; }
win_click Memo1 "$TITLE_INFO"
note_before=$(note_size)
keys Escape x
note_grown() { [ "$(note_size)" -gt "$note_before" ]; }
eventually 10 note_grown || true
check "a letter after Escape lands in the note" "$((note_before + 1))" "$(note_size)"
check "Escape leaves it open" "1" "$(info | cut -d' ' -f1)"
check "Escape there does not clear the grades" "$grades" "$(control_text Edit1)"

# One click on a link opens it once: the stand-in records it. Counted once
# the program has handled the click (a click into the note and a letter
# typed after it show there) and every stand-in it started has ended.
note_size_is() { [ "$(note_size)" -eq "$1" ]; }
open_link() {  # NAME: sets opened
  local before size
  before=$(link_records)
  size=$(note_size)
  win_click "$1" "$TITLE_INFO"
  eventually 10 link_recorded $((before + 1)) || true
  win_click Memo1 "$TITLE_INFO"
  keys x
  eventually 10 note_size_is $((size + 1)) || fail "$1: a letter typed after the click never reached the note"
  eventually 20 stand_ins_ended || fail "$1: the programs the shell started still run after $(scaled 20) s"
  opened=$(($(link_records) - before))
}
open_link Label1
check "one click on the web link opens it once" 1 "$opened"
open_link Label2
check "one click on the mail link opens it once" 1 "$opened"
check "links handed to the shell" \
  "$(printf 'http://%s\nmailto:%s?subject=%s' "$(maker kWebAddress)" "$(maker kMailAddress)" "$MAIL_SUBJECT")" \
  "$(cat "$links")"

# A link nothing can open is reported; meanwhile the info window gives up its
# top-most place to the box and takes it back afterwards.
associate http '"C:\nowhere\missing.exe" "%1"'
win_click Label1 "$TITLE_INFO"
need 20 "a box for the link that failed" message_box_shown
box=$(message_box)
check "the box names the link" "$TITLE_MAIN http://$(maker kWebAddress) $BOX_ICON $BOX_BUTTONS" \
  "$(cut -f1 <<<"$box") $(cut -f2 <<<"$box" | grep -o "http://$(maker kWebAddress)") $(cut -f3,4 <<<"$box" | tr '\t' ' ')"
check "gives way to its own error box" "0 0" "$(info | cut -d' ' -f2,3)"
close_message_box
need 10 "the top-most place back" info_is 3 1
check "enabled and on top again" "1 1 1" "$(info | cut -d' ' -f1-3)"

# The same with a box of the main window: the busy clipboard.
setsid timeout 60 wine "$QUOTIENTLING_PROBE_EXE" hold-clipboard 15000 >"$work/hold.log" 2>&1 </dev/null &
holder=$!
need 20 "a program holding the clipboard" grep -q held "$work/hold.log"
win_click detailsBtn
win_click kopierenBtn
need 10 "the main window's error box" message_box_shown
check "gives way to the main window's error box" "1 0 0" "$(info | cut -d' ' -f1-3)"
close_message_box
kill "$holder" 2>/dev/null || true
need 10 "the top-most place back" info_is 3 1

# Its own keyboard: Enter in the note is a line break, Tab goes to OK, and
# Enter there presses it, which hides the window.
info_focus() { focus_handle "$TITLE_INFO"; }
info_control() {
  control_handle "$1" "$TITLE_INFO"
}
win_click Memo1 "$TITLE_INFO"
check "a click in the note gives it the keyboard" "$(info_control Memo1)" "$(info_focus)"
note_breaks() { control_text Memo1 "$TITLE_INFO" | wc -l; }
lines_before=$(note_breaks)
keys Return
lines_after=$(note_breaks)
check "Enter in the note adds a line break" "$((lines_before + 1))" "$lines_after"
check "and leaves the window open" "1" "$(info | cut -d' ' -f1)"
keys Tab
check "Tab goes to OK" "$(info_control OKButton)" "$(info_focus)"
keys Tab
check "and back to the note" "$(info_control Memo1)" "$(info_focus)"
keys Tab Return
need 10 "Enter on OK hides it" info_is 1 0
win_click SpeedButton1
need 10 "shown again" info_is 1 1
check "shown again where it was left" "20 20" "$(info | cut -d' ' -f4,5)"
win_click OKButton "$TITLE_INFO"
need 10 "OK hides it" info_is 1 0
win_click SpeedButton1
need 10 "shown once more" info_is 1 1
check "the keyboard stays in the grade input again" "$edit1" "$(focus_handle)"

# Alt+F4 in it, once a click made it active, only hides it too, as its
# close box does.
main_shown() { [ "$(toplevel "$TITLE_MAIN" "$CLASS_MAIN" | cut -d' ' -f1)" == 1 ]; }
win_click Memo1 "$TITLE_INFO"
check "a click in the note makes it active" "$(h win window "$TITLE_INFO")" "$(h win active)"
keys alt+F4
need 10 "Alt+F4 hides it" info_is 1 0
check "and leaves the main window" yes "$(main_shown && echo yes || echo no)"
close_by_keys
