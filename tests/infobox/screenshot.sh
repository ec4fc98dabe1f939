#!/usr/bin/env bash
# Renders the info window as the user sees it after pressing the info button,
# for docs/info-window.png. Usage: screenshot.sh PROGRAM OUTPUT.png
# Runs the program under its own Xvfb, without a window manager (no frames).
set -euo pipefail

if [ -z "${SCREENSHOT_INSIDE_XVFB:-}" ]; then
  SCREENSHOT_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

program=$1
output=$2
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main=$(xdotool search --sync --name '^Quotientling$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
# The middle of the info button (328,63, 23 x 33) in the main window.
xdotool mousemove $((X + 328 + 11)) $((Y + 63 + 16)) click 1
info=$(xdotool search --sync --name '^Info$' | head -1)
sleep 0.5
import -window "$info" "$output"
