#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-runtime-dir.sh

setup_started=$SECONDS
bash scripts/install-deps.sh test
setup_seconds=$((SECONDS - setup_started))

# Stages, each run even when an earlier one failed, so one CI run shows
# everything: the normal build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the core under libFuzzer (Clang), the Windows
# programs under wine, the release packages, and the browser version.
jobs=$(nproc)
logs=$(mktemp -d)
# Every wine prefix of the run after the first of its kind is a copy of it
# (tests/harness/wine-session.sh): one with wine's 32-bit half takes minutes to make.
export QUOTIENTLING_WINE_TEMPLATES=$logs/wine-templates
trap 'rm -rf "$logs"' EXIT
# What this run wrote is newer than this; the folder itself changes with
# every stage's log.
touch "$logs/started"
results=("set-up (packages): done ($setup_seconds s)")
failed=0
started=$SECONDS

stage() {
  local name=$1
  shift
  local begin=$SECONDS
  echo "=== $name"
  if "$@"; then
    results+=("$name: passed ($((SECONDS - begin)) s)")
  else
    results+=("$name: FAILED ($((SECONDS - begin)) s)")
    failed=1
  fi
}

normal() {
  local build=build/test
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOTIENTLING_WERROR=ON >/dev/null &&
    cmake --build "$build" -j"$jobs" &&
    ctest --test-dir "$build" --output-on-failure -j"$jobs" | tee "$logs/normal.log"
}

# -O1 keeps the sanitizer build quick to compile and still fast enough to run.
# Any report fails the test that caused it; LeakSanitizer skips leaks inside
# system libraries listed in tests/lsan.supp.
sanitized() {
  local build=build/asan
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DQUOTIENTLING_SANITIZE=ON -DQUOTIENTLING_WERROR=ON >/dev/null &&
    cmake --build "$build" -j"$jobs" &&
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" | tee "$logs/sanitized.log"
}

# Only the core and the fuzzer are built with Clang; the fuzzer runs from the
# committed seed corpus for QUOTIENTLING_FUZZ_SECONDS. A build without the
# fuzzer has no test of that name, and the stage fails on it.
fuzz() {
  local build=build/fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUOTIENTLING_BUILD_UI=OFF -DQUOTIENTLING_WERROR=ON >/dev/null &&
    cmake --build "$build" -j"$jobs" --target average_fuzzer &&
    ctest --test-dir "$build" --output-on-failure --no-tests=error -R '^average_fuzz$' | tee "$logs/fuzz.log"
}

# The packages users download, built by "make release" and checked as users
# meet them: lintian and the metadata validators, the unpacked program, the
# Windows installers and zips, both installers under wine.
release_packages() {
  bash scripts/release.sh &&
    ctest --test-dir build/release-pkg/linux --output-on-failure -j"$jobs" | tee "$logs/release.log"
}

# The Windows programs, cross-built for 64 and 32 bit (scripts/build-windows.sh):
# the import check, the core's suite and the window's end-to-end tests under
# wine, the 32-bit program through qemu-i386 (scripts/i386-emulation.sh, made
# ready here: CI runs as root). Each build's tests run in a wine session of
# their own, side by side: the 64-bit rows in a 64-bit prefix, the 32-bit
# rows in one with wine's 32-bit half; within a session the rows take turns
# on its one desktop (tests/win32).
windows() {
  local status=0 arch pid
  bash scripts/build-windows.sh --target all || return 1
  bash scripts/i386-emulation.sh || status=1
  declare -A session=([x86_64]=$logs/wine-64.state [i686]=$logs/wine-32.state) runs=()
  bash tests/harness/wine-session.sh start "${session[x86_64]}" & pid=$!
  bash tests/harness/wine-session.sh start --32bit "${session[i686]}" || status=1
  wait "$pid" || status=1
  for arch in x86_64 i686; do
    QUOTIENTLING_WINE_SHARED=${session[$arch]} ctest --test-dir "build/windows-$arch" --output-on-failure \
      -j"$jobs" >"$logs/windows-$arch.log" 2>&1 &
    runs[$arch]=$!
  done
  for arch in x86_64 i686; do
    wait "${runs[$arch]}" || status=1
    echo "--- $arch"
    cat "$logs/windows-$arch.log"
  done
  for arch in x86_64 i686; do bash tests/harness/wine-session.sh stop "${session[$arch]}"; done
  return "$status"
}

# The browser version (scripts/build-web.sh): the core's suite compiled to
# WebAssembly under node, then the page in headless Chromium (tests/web).
browser() {
  bash scripts/build-web.sh --target all &&
    ctest --test-dir build/wasm --output-on-failure | tee "$logs/browser.log"
}

stage "normal build and tests" normal
stage "sanitizer build and tests" sanitized
stage "fuzzing the core" fuzz
stage "Windows programs under wine" windows
stage "release packages" release_packages
stage "browser" browser

echo "=== summary"
printf '  %s\n' "${results[@]}"
# The rows the tests skipped, with their reasons: ctest --output-on-failure
# shows no output of a test that passed, but its log of the run
# (Testing/Temporary/LastTest.log, written anew by each run) holds every test's.
for build in build/test build/asan build/fuzz build/windows-x86_64 build/windows-i686 build/release-pkg/linux \
  build/wasm; do
  log=$build/Testing/Temporary/LastTest.log
  [ "$log" -nt "$logs/started" ] || continue
  { grep -a "^skip " "$log" || true; } | sort -u | sed "s|^|  $build: |"
done
# One closing count over all stages, from ctest's own closing lines.
total=0 failures=0
for log in "$logs"/*.log; do
  line=$(grep -E 'tests failed out of [0-9]+' "$log" | tail -n 1) || continue
  failures=$((failures + $(sed -E 's/.* ([0-9]+) tests failed out of.*/\1/' <<<"$line")))
  total=$((total + $(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")))
done
echo "tests: $((total - failures)) passed, $failures failed"
if [ "$failed" -eq 0 ]; then
  echo "ALL TESTS PASSED in $((SECONDS - started)) s, $SECONDS s with the set-up"
else
  echo "TESTS FAILED (see above) after $((SECONDS - started)) s, $SECONDS s with the set-up"
fi
exit "$failed"
