#!/usr/bin/env bash
# The info window of the Windows program: shown on top without taking the
# keyboard, centred the first time and later where it was left, Escape
# leaves it open, OK and the close box hide it, it gives up its top-most
# place while a message box is open, and its links reach the shell: a
# stand-in registered for http and mailto in the test prefix records them.
source "$(dirname "$0")/../harness/harness.sh"
windows_window_test
work=$scratch

info() { toplevel "$TITLE_INFO" "$CLASS_INFO"; }
info_is() { [ "$(info | cut -d' ' -f"$1")" == "$2" ]; }
maker() { sed -n "s/.*$1 = \"\(.*\)\";/\1/p" "$LAYOUT_DIR/maker_settings.h"; }
links=$work/links.txt
link_recorded() { [ -s "$links" ] && [ "$(wc -l <"$links")" -ge "$1" ]; }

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
  exit 0
fi

start_program "$QUOTIENTLING_EXE"
type_grades 12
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
check "typing goes on in the grade input" "123" "$(control_text Edit1)"
# The panel's border: a 1-pixel lowered outer and a 1-pixel raised inner
# bevel, read off the screen along the diagonals from its corners.
check "the panel's bevels" "shadow highlight face highlight shadow face" \
  "$(probe bevel "$TITLE_INFO" "$(h win id Panel1 "$TITLE_INFO")" | cut -f2- | tr '\t' ' ')"

# As the user first sees it, away from the main window.
if [ -n "${SCREENSHOT_DIR:-}" ]; then
  probe move "$TITLE_INFO" 40 40
  sleep 1
  import -window root -crop "$(info | awk '{ print $6 + 40 "x" $7 + 40 "+" $4 - 20 "+" $5 - 20 }')" +repage \
    "$SCREENSHOT_DIR/windows-info-window.png"
fi

# Shown already, the info button neither moves it nor takes the keyboard.
probe move "$TITLE_INFO" 20 20
win_click SpeedButton1
sleep 1
check "the info button leaves a shown window where it is" "1 20 20" "$(info | cut -d' ' -f1,4,5)"
check "and the keyboard in the grade input" "$edit1" "$(focus_handle)"

# Escape in the info window leaves it open and the main window alone.
win_click Memo1 "$TITLE_INFO"
keys Escape
sleep 1
check "Escape leaves it open" "1" "$(info | cut -d' ' -f1)"
check "Escape there does not clear the grades" "123" "$(control_text Edit1)"

# click_link NAME COUNT: a click on a link until the stand-in has COUNT
# records. A click now and then goes astray while the shell is still
# starting the stand-in for the link before; a second one is the user's way.
click_link() {
  for _ in 1 2 3; do
    win_click "$1" "$TITLE_INFO"
    eventually 10 link_recorded "$2" && return 0
  done
  return 1
}
need 1 "the web link at the shell" click_link Label1 1
need 1 "the mail link at the shell" click_link Label2 2
check "links handed to the shell" \
  "$(printf 'http://%s\nmailto:%s?subject=%s' "$(maker kWebAddress)" "$(maker kMailAddress)" "$MAIL_SUBJECT")" \
  "$(awk '!seen[$0]++' "$links")"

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

# The close box only hides it too.
probe close "$TITLE_INFO" >/dev/null
need 10 "the close box hides it" info_is 1 0
