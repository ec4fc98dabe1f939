#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build, not part of the tests).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench
