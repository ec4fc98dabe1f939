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
  locales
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
# Under Debian 12's own qemu (7.2) wine's 32-bit custom action server, which
# runs the 32-bit MSI package's action, hangs or fails; qemu 10 runs it. On
# Debian 12 it comes from bookworm-backports, the archive's own backports.
qemu_package=qemu-user-static
qemu_version=1:10
qemu_backports=
[ "$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")" != bookworm ] || qemu_backports=bookworm-backports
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

# The screen reader test hears Orca as a German user does: Orca speaks its
# role words in German only where the C library has the German locale.
german_locale() {
  [ "$mode" = test ] || return 0
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
  echo "Generating the locale de_DE.UTF-8"
  # Named in locale.gen, so that a later locale-gen keeps it.
  if grep -qE '^# *de_DE\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    "${sudo[@]}" sed -i -E 's/^# *(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  elif ! grep -qE '^de_DE\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen
}

# present PACKAGE: installed, and for qemu new enough.
present() {
  local status
  status=$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null || true)
  [[ $status == "install ok installed "* ]] || return 1
  [ "$1" != "$qemu_package" ] || dpkg --compare-versions "${status##* }" ge "$qemu_version"
}
missing=() from_backports=()
for package in "${packages[@]}"; do
  present "$package" && continue
  if [ "$package" = "$qemu_package" ] && [ -n "$qemu_backports" ]; then
    from_backports+=("$package")
  else
    missing+=("$package")
  fi
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -eq 0 ] && [ ${#from_backports[@]} -eq 0 ]; then
  german_locale
  exit 0
fi

echo "Installing: ${missing[*]}${from_backports:+ ${from_backports[*]} (from $qemu_backports)}"
export DEBIAN_FRONTEND=noninteractive
# Packages of the 32-bit architecture need it enabled first.
if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
# Backports are signed with the archive's own key; apt installs from them
# only what is asked for by name.
if [ ${#from_backports[@]} -gt 0 ] &&
  ! grep -rqs "$qemu_backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' "Suites: $qemu_backports" 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo[@]}" tee "/etc/apt/sources.list.d/$qemu_backports.sources" >/dev/null
fi
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] ||
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
[ ${#from_backports[@]} -eq 0 ] ||
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends -t "$qemu_backports" "${from_backports[@]}" </dev/null
german_locale
