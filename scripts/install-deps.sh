#!/usr/bin/env bash
# Installs the Debian packages the program needs: "run" for building and
# running it, "test" for everything the test suite and benchmarks use too.
# Packages already present are skipped, so a second call costs nothing.
set -euo pipefail

mode=${1:-test}

run_packages=(
  cmake g++ make
  qt6-base-dev libgl-dev qt6-qpa-plugins
  fonts-liberation2
  xvfb xauth imagemagick
)
test_packages=(
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xdotool xclip x11-utils
  cups cups-client cups-bsd printer-driver-cups-pdf
  poppler-utils tesseract-ocr tesseract-ocr-deu
  desktop-file-utils
)

packages=("${run_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
