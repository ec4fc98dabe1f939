#!/usr/bin/env bash
# Cross-builds the Windows program for 64 and 32 bit with mingw-w64:
# build/windows-x86_64/Quotientling.exe and build/windows-i686/Quotientling.exe,
# each a single statically linked file. Only the programs are built unless
# other build arguments are given ("--target all" builds the tests as well).
# The 64-bit build comes first: the 32-bit build's tests read their window
# with its probe (tests/win32/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh windows

# The linker writes SOURCE_DATE_EPOCH as the programs' time stamp. Taken from
# the last commit when unset, so a program built for the tests is the same
# file that a release built later from that checkout packs (it is not linked
# again then).
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH
fi

jobs=$(nproc)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(--target Quotientling)
for arch in x86_64 i686; do
  build=build/windows-$arch
  options=()
  # Cleared when ccache is gone, or a build folder made with it stops building.
  if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  else
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
  fi
  [ "$arch" = x86_64 ] || options+=(-DQUOTIENTLING_WIN64_TESTS_DIR="$PWD/build/windows-x86_64/tests/win32")
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_WERROR=ON "${options[@]}" >/dev/null
  cmake --build "$build" -j"$jobs" "${targets[@]}"
  [ $# -gt 0 ] && echo "built $build" || echo "built $build/Quotientling.exe"
done
