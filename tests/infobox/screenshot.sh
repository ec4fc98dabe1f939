#!/usr/bin/env bash
# Renders the info window as the user sees it after pressing the info button,
# for docs/info-window.png. Usage: screenshot.sh PROGRAM OUTPUT.png
# Runs the program on a display of its own, without a window manager (no
# frames), and closes it as a user does; it fails when the program does not
# end cleanly.
if [ -z "${SCREENSHOT_DISPLAY:-}" ]; then
  SCREENSHOT_DISPLAY=1 exec /usr/bin/python3 "$(dirname "$0")/../harness/h" x-session --screen 800x600x24 -- \
    bash "$0" "$@"
fi
source "$(dirname "$0")/../harness/harness.sh"
program=$1
output=$2

start_program "$program"
click_at "$AT_INFO_BUTTON"
info=$(wait_window "^$TITLE_INFO\$" 10 "the info window did not appear") || die "the info window did not appear"
# The copy by its key comes after the info window's first paint: once its
# report is there, the window shows what it shows to the user.
copy_once keys --window "$program_window" ctrl+shift+c
import -window "$info" "$output" && ok "the info window saved in $output" || fail "the info window was not saved"
