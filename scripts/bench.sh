#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build, not part of the tests):
# core throughput, keystroke latency, start-up time and memory, and the
# Windows program's start-up time, memory and keystroke cost under wine, and the browser
# version's size and speed in headless Chromium. The
# figures are only worth comparing on an otherwise idle machine; the start-up
# part starts its own Xvfb. docs/performance.md explains the output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-runtime-dir.sh

bash scripts/install-deps.sh test

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench

# Windows: start-up until the window takes keys, and peak memory, of
# Quotientling.exe against a bare Win32 window of the same size, under wine in
# one session (one wineserver for the whole run), taking turns.
winbuild=build/bench-windows-x86_64
cmake -S . -B "$winbuild" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_BUILD_TESTS=OFF >/dev/null
cmake --build "$winbuild" -j"$(nproc)" --target Quotientling bare_window startup_under_wine \
  keystroke_under_wine
# Then, in the same session, a typed grade's cost at 10 to 10^5 grades
# against a plain edit control.
bash tests/harness/wine-session.sh run -- bash -c 'set -e
  echo "== Windows start-up under wine (Xvfb, no window manager)"
  wine "$1" 20 "$(winepath -w "$2")" "$(winepath -w "$3")"
  echo "== Windows keystroke under wine (ms per typed grade)"
  wine "$4" "$(winepath -w "$2")" 200' _ \
  "$winbuild/bench/win32/startup_under_wine.exe" "$winbuild/Quotientling.exe" \
  "$winbuild/bench/win32/bare_window.exe" "$winbuild/bench/win32/keystroke_under_wine.exe"

# The browser version: the site's size, the first keystroke against a static
# page with one input field, and a keystroke's result up to 10^4 grades, in
# headless Chromium (bench/web/web_bench.py, Debian's Python for Selenium).
bash scripts/install-deps.sh test
bash scripts/build-web.sh
/usr/bin/python3 bench/web/web_bench.py build/web 15
