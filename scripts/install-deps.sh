#!/usr/bin/env bash
# Installs the Debian packages the program needs: "run" for building and
# running it, "windows" for cross-building the Windows programs, "release" for
# building the packages users download, "web" for the browser version, "test"
# for everything the test suite,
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
  python3-gi gir1.2-atspi-2.0
  locales
  procps man-db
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
# The browser version: the core compiled by emscripten (which runs its
# optimiser on node), GoogleTest's sources for the core's suite under node,
# and headless Chromium driven by Selenium for its end-to-end tests.
web_packages=(
  emscripten nodejs googletest python3 librsvg2-bin
)
# Debian's npm, unless the machine's node brings its own (a node of another
# packaging conflicts with Debian's npm).
command -v npm >/dev/null || web_packages+=(npm)
# Debian's own nodejs takes two of its built-in modules from these; make
# test runs the browser version's node part on it too where the machine's
# node is another (scripts/debian-node.sh).
web_test_packages=(
  chromium chromium-driver python3-selenium poppler-utils
  node-cjs-module-lexer node-undici
)
release_packages=(
  git dpkg-dev fakeroot lintian appstream nsis zip unzip
  wixl msitools osslsigncode openssl
)

packages=("${run_packages[@]}")
case "$mode" in
  run) ;;
  windows) packages+=("${windows_packages[@]}") ;;
  web) packages+=("${web_packages[@]}") ;;
  release) packages+=("${windows_packages[@]}" "${release_packages[@]}" "${web_packages[@]}") ;;
  test) packages+=("${test_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}" "${release_packages[@]}"
                   "${web_packages[@]}" "${web_test_packages[@]}") ;;
  *) echo "usage: $0 [run|windows|web|release|test]" >&2; exit 2 ;;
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

# The browser tests' accessibility engine, from the npm registry the machine's
# npm is set up for, at the version tests/web/package-lock.json pins; taken
# again only when another version is there.
npm_packages() {
  case "$mode" in web|test) ;; *) return 0 ;; esac
  local folder want have
  folder="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  want=$(sed -n '/"node_modules\/axe-core"/,/}/s/.*"version": "\(.*\)".*/\1/p' "$folder/package-lock.json")
  have=$(sed -n 's/^  "version": "\(.*\)".*/\1/p' "$folder/node_modules/axe-core/package.json" 2>/dev/null || true)
  [ -n "$want" ] && [ "$want" = "$have" ] && return 0
  echo "Installing the browser tests' npm packages (axe-core $want)"
  npm ci --prefix "$folder" --ignore-scripts --no-audit --no-fund --loglevel=error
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
# The release package's test asks apt-cache about the packages it depends
# on, which needs the package lists: a machine image often comes without.
apt_lists() {
  [ "$mode" = test ] || return 0
  compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null && return 0
  echo "Reading the package lists (there are none)"
  "${sudo[@]}" apt-get update -qq
}
if [ ${#missing[@]} -eq 0 ] && [ ${#from_backports[@]} -eq 0 ]; then
  german_locale
  apt_lists
  npm_packages
  exit 0
fi

echo "Installing: ${missing[*]}${from_backports:+ ${from_backports[*]} (from $qemu_backports)}"
export DEBIAN_FRONTEND=noninteractive
# Packages of the 32-bit architecture need it enabled first.
if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
# The backports suite comes from where the machine already gets its release
# (a school's mirror or proxy), signed by the same key.
if [ ${#from_backports[@]} -gt 0 ] &&
  ! grep -qsE "(^|[[:space:]])$qemu_backports([[:space:]]|$)" /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources; then
  release=${qemu_backports%-backports}
  source_line=$(bash "$(dirname "$0")/apt-release-source.sh" "$release") || source_line=
  if [ -z "$source_line" ]; then
    echo "install-deps.sh: no apt source serves $release (in /etc/apt/sources.list or /etc/apt/sources.list.d/)," >&2
    echo "  so there is no place to take $qemu_backports from: add one, or install ${from_backports[*]} (>= ${qemu_version#1:}) yourself." >&2
    exit 1
  fi
  IFS=$'\t' read -r uri signed_by <<<"$source_line"
  {
    printf '%s\n' 'Types: deb' "URIs: $uri" "Suites: $qemu_backports" 'Components: main'
    [ -z "$signed_by" ] || printf 'Signed-By: %s\n' "$signed_by"
  } | "${sudo[@]}" tee "/etc/apt/sources.list.d/$qemu_backports.sources" >/dev/null
fi
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] ||
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
[ ${#from_backports[@]} -eq 0 ] ||
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends -t "$qemu_backports" "${from_backports[@]}" </dev/null
german_locale
npm_packages
