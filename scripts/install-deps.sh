#!/usr/bin/env bash
# Installs the Debian packages the program needs: "run" for building and
# running it, "windows" for cross-building the Windows programs, "release" for
# building the packages users download, "test" for everything the test suite,
# the benchmarks and the release packages use too.
# Packages already present are skipped, so a second call costs nothing.
set -euo pipefail

mode=${1:-test}

run_packages=(
  cmake g++ make
  qt6-base-dev libgl-dev qt6-qpa-plugins qt6-translations-l10n libcups2-dev libxcb1-dev
  fonts-liberation2
  xvfb xauth imagemagick
  librsvg2-bin
)
test_packages=(
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xdotool xclip x11-utils x11-xkb-utils
  cups cups-client cups-bsd printer-driver-cups-pdf
  poppler-utils tesseract-ocr tesseract-ocr-deu
  desktop-file-utils
  openbox
  orca speech-dispatcher at-spi2-core dbus
)
windows_packages=(
  python3
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64
  googletest
  librsvg2-bin icoutils
)
# The 32-bit Windows program runs through wine's 32-bit half, which this
# machine's kernel runs only through qemu's user-mode emulation
# (scripts/i386-emulation.sh makes it ready). wine32 only recommends the
# 32-bit libcups, without which the 32-bit program sees no printer at all.
windows_test_packages=(
  wine wine64 fonts-wine
  qemu-user-static wine32:i386 libcups2:i386
)
release_packages=(
  dpkg-dev fakeroot lintian appstream nsis zip unzip
  wixl msitools osslsigncode openssl
)

packages=("${run_packages[@]}")
case "$mode" in
  run) ;;
  windows) packages+=("${windows_packages[@]}") ;;
  release) packages+=("${windows_packages[@]}" "${release_packages[@]}") ;;
  test) packages+=("${test_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}" "${release_packages[@]}") ;;
  *) echo "usage: $0 [run|windows|release|test]" >&2; exit 2 ;;
esac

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
# Packages of the 32-bit architecture need it enabled first.
if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
