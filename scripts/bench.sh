#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build, not part of the tests):
# core throughput, keystroke latency and start-up time and memory. The
# figures are only worth comparing on an otherwise idle machine; the start-up
# part starts its own Xvfb. docs/performance.md explains the output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-runtime-dir.sh

bash scripts/install-deps.sh test

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench
