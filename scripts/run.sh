#!/usr/bin/env bash
# Builds and starts the program. Without a display it runs in a virtual one,
# saves a screenshot of the screen with its window and says where, so it can
# be seen working on a server.
# Usage: scripts/run.sh [BUILD_DIR]   (default build/release; the screenshot
#   goes there as quotientling-screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-runtime-dir.sh

bash scripts/install-deps.sh run

build=${1:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target Quotientling
program="$build/app/Quotientling"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

shot=$(realpath "$build")/quotientling-screenshot.png
rm -f "$shot"
echo "No display found: starting Quotientling in a virtual display (Xvfb)."
# The picture is taken once the window shows and has been painted (more than
# one colour in it), up to 30 s; a program that shows nothing in that time,
# or ends, gives no picture and a failure.
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -uo pipefail
  "$1" & pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Quotientling$" | head -n 1)
  [ -n "$window" ] || { echo "run.sh: Quotientling showed no window within 30 s" >&2; kill $pid; exit 1; }
  painted() { [ "$(import -window "$window" png:- 2>/dev/null | identify -format "%k" - 2>/dev/null)" -gt 1 ] 2>/dev/null; }
  for _ in $(seq 150); do
    painted && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  painted || { echo "run.sh: the window of Quotientling was not painted within 30 s" >&2; kill $pid; exit 1; }
  import -window root "$2"
  kill $pid
' _ "$(realpath "$program")" "$shot"
echo "Screenshot of the running program: $shot"
