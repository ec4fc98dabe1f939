#!/usr/bin/env bash
# Takes the screenshots of the main window shown in README.md and docs/:
# compact after typing a few grades, and expanded with the details.
# Usage: scripts/screenshots.sh [PROGRAM]  (default: build/release/app/Quotientling)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/Quotientling}

xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -euo pipefail
  LC_ALL=de_DE.UTF-8 "$1" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quotientling$" | head -n 1)
  xdotool windowfocus --sync "$window"
  xdotool type --delay 60 "1223"
  xdotool mousemove --window "$window" 180 200 click 1  # a neutral place: away from tool tips
  sleep 0.5
  import -window "$window" docs/main-window-compact.png
  xdotool mousemove --window "$window" 290 31 click 1  # the details button
  xdotool mousemove --window "$window" 180 240
  sleep 0.5
  import -window "$window" docs/main-window-expanded.png
' _ "$PWD/$program"
echo "docs/main-window-compact.png docs/main-window-expanded.png"
