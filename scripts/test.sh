#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-runtime-dir.sh

# The run's own deadline. CI gives the whole run 90 minutes; past
# QUOTIENTLING_RUN_SECONDS from here no stage and no test row starts and a
# row still running is ended (ctest's --stop-time), so the summary always
# comes, even when rows hang one after another. The rest of the 90 minutes
# is for a stage's build that started just before.
run_seconds=${QUOTIENTLING_RUN_SECONDS:-4500}
deadline=$(($(date +%s) + run_seconds))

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
started=$SECONDS

# Each stage's verdict goes to $logs/stages, each ctest it runs to $logs/runs
# with the rows ctest lists and their results (JUnit), for the summary
# (scripts/test-summary.py).
stage_index=0
stage() {
  local name=$1 verdict=passed
  shift
  local begin=$SECONDS
  stage_index=$((stage_index + 1))
  echo "=== $name"
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "not started: the run's $run_seconds s are up"
    verdict="not run"
  elif ! "$@"; then
    verdict=FAILED
  fi
  printf '%s\t%s\t%s\t%s\n' "$stage_index" "$name" "$verdict" "$((SECONDS - begin))" >>"$logs/stages"
}

# run_ctest BUILD [OPTION...]: BUILD's tests (those OPTION selects) within
# the run's deadline. A row without a TIMEOUT of its own gets ctest's
# --timeout here, and the summary fails it. The output of every row, not only
# of those that failed, goes into the results: the summary reads the skips
# in it.
run_ctest() {
  local build=$1 id stop=()
  shift
  id=$(tr -c 'A-Za-z0-9\n' - <<<"$build")
  printf '%s\t%s\t%s\n' "$stage_index" "$build" "$id" >>"$logs/runs"
  ctest --test-dir "$build" --show-only=json-v1 "$@" >"$logs/$id.json" 2>/dev/null || rm -f "$logs/$id.json"
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "ctest in $build not started: the run's $run_seconds s are up"
    return 1
  fi
  # ctest takes the stop time as a time of today: a run past midnight keeps
  # the rows' own limits and the stages' deadline only.
  [ "$(date -d "@$deadline" +%F)" != "$(date +%F)" ] || stop=(--stop-time "$(date -d "@$deadline" +%H:%M:%S)")
  ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 600 "${stop[@]}" \
    --test-output-size-passed 8388608 --output-junit "$logs/$id.xml" "$@"
}

normal() {
  local build=build/test
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOTIENTLING_WERROR=ON >/dev/null &&
    cmake --build "$build" -j"$jobs" &&
    run_ctest "$build" -j"$jobs"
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
    run_ctest "$build" -j"$jobs"
}

# Only the core and the fuzzer are built with Clang; the fuzzer runs from the
# committed seed corpus for QUOTIENTLING_FUZZ_SECONDS. A build without the
# fuzzer has no test of that name, and the stage fails on it.
fuzz() {
  local build=build/fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUOTIENTLING_BUILD_UI=OFF -DQUOTIENTLING_WERROR=ON >/dev/null &&
    cmake --build "$build" -j"$jobs" --target average_fuzzer &&
    run_ctest "$build" -R '^average_fuzz$'
}

# The packages users download, built by "make release" and checked as users
# meet them: lintian and the metadata validators, the unpacked program, the
# Windows installers and zips, both installers under wine.
release_packages() {
  bash scripts/release.sh &&
    run_ctest build/release-pkg/linux -j"$jobs"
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
    QUOTIENTLING_WINE_SHARED=${session[$arch]} run_ctest "build/windows-$arch" -j"$jobs" \
      >"$logs/windows-$arch.log" 2>&1 &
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
# Where the machine's node is not the Debian release's own (a fresh Debian 12
# has nodejs 18), the node part runs on the release's node too: the site and
# the core's suite built by emscripten on it, and the suite run under it.
browser() {
  local status=0 node build
  { bash scripts/build-web.sh --target all && run_ctest build/wasm; } || status=1
  node=$(bash scripts/debian-node.sh build/debian-node) || return 1
  if [ -z "$node" ]; then
    echo "the machine's node is its Debian release's own: no second run"
    return "$status"
  fi
  build=build/wasm-node$("$node" -p 'process.versions.node.split(".")[0]')
  echo "--- again on the release's node $("$node" --version), in $build"
  { QUOTIENTLING_NODE=$node bash scripts/build-web.sh --target all &&
    run_ctest "$build" -R '^core_tests_under_node$'; } || status=1
  return "$status"
}

stage "normal build and tests" normal
stage "sanitizer build and tests" sanitized
stage "fuzzing the core" fuzz
stage "Windows programs under wine" windows
stage "release packages" release_packages
stage "browser" browser

echo "=== summary"
echo "  set-up (packages): done ($setup_seconds s)"
if python3 scripts/test-summary.py "$logs"; then
  echo "ALL TESTS PASSED in $((SECONDS - started)) s, $SECONDS s with the set-up"
  exit 0
fi
echo "TESTS FAILED (see above) after $((SECONDS - started)) s, $SECONDS s with the set-up"
exit 1
