#!/usr/bin/env bash
# Builds and starts the program. Without a display it runs in a virtual one,
# saves a screenshot and says where, so it can be seen working on a server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-runtime-dir.sh

bash scripts/install-deps.sh run

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target Quotientling
program="$build/app/Quotientling"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

shot="$PWD/build/quotientling-screenshot.png"
echo "No display found: starting Quotientling in a virtual display (Xvfb)."
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$1" & pid=$!
  sleep 3
  import -window root "$2"
  kill $pid
' _ "$PWD/$program" "$shot"
echo "Screenshot of the running program: $shot"
