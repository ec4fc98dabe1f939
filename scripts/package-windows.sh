#!/usr/bin/env bash
# Packs one Windows program for download, as scripts/release.sh does for each
# architecture, into OUT_DIR:
#   Quotientling-<version>-setup-<arch>.exe  the installer (NSIS)
#   Quotientling-<version>-<arch>.msi        the MSI package (wixl)
#   Quotientling-<version>-<arch>.zip        the program alone
# INPUT_DIR holds the built Quotientling.exe, its program.ico and
# close_running.dll, the MSI's custom action that closes a running program
# (built with the program); PACKAGING_DIR
# the version and the installers' settings that CMake writes (packaging/).
# Every file is dated SOURCE_DATE_EPOCH, which must be set, so that the same
# inputs give the same bytes. With QUOTIENTLING_SIGN_PFX and
# QUOTIENTLING_SIGN_PASSWORD_FILE set (scripts/sign.sh) the program, the
# installer, its uninstaller and the MSI are signed.
# Usage: package-windows.sh OUT_DIR PACKAGING_DIR x64|x86 INPUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

die() { echo "package-windows.sh: $*" >&2; exit 1; }
[ $# -eq 4 ] || die "usage: package-windows.sh OUT_DIR PACKAGING_DIR x64|x86 INPUT_DIR"
out=$(realpath "$1") packaging=$(realpath "$2") arch=$3 input=$(realpath "$4")
case $arch in x64 | x86) ;; *) die "the architecture is x64 or x86, not $arch" ;; esac
[[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]] || die "SOURCE_DATE_EPOCH is not set"
for file in "$input/Quotientling.exe" "$input/program.ico" "$input/close_running.dll" "$packaging/version" \
  "$packaging/installer-settings.nsh" "$packaging/msi-settings.wxi"; do
  [ -f "$file" ] || die "missing $file"
done
version=$(cat "$packaging/version")
export TZ=UTC

sign=()
[ -z "${QUOTIENTLING_SIGN_PFX:-}" ] || sign=(bash "$root/scripts/sign.sh")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The program as every package carries it: signed once, dated with the release.
program=$work/Quotientling.exe
cp "$input/Quotientling.exe" "$program"
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$program"
touch -d "@$SOURCE_DATE_EPOCH" "$program"

nsis_sign=()
[ ${#sign[@]} -eq 0 ] || nsis_sign=(-DSIGN="${sign[*]}")
makensis -V2 -DSETTINGS="$packaging/installer-settings.nsh" -DARCH="$arch" \
  -DPROGRAM="$program" -DICON="$input/program.ico" "${nsis_sign[@]}" \
  -DOUTFILE="$out/Quotientling-$version-setup-$arch.exe" "$root/win32/installer/quotientling.nsi"

# wixl takes its files by names relative to where it runs. The product code
# belongs to the version; the package code also to the release's time, so
# that two different packages never share it.
cp "$root/win32/installer/quotientling.wxs" "$packaging/msi-settings.wxi" "$input/program.ico" \
  "$input/close_running.dll" "$work/"
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$work/close_running.dll"
product_code=$(python3 -c 'import sys, uuid; print(uuid.uuid5(uuid.NAMESPACE_URL, sys.argv[1]))' \
  "quotientling:product:$version:$arch")
package_code=$(python3 -c 'import sys, uuid; print(uuid.uuid5(uuid.NAMESPACE_URL, sys.argv[1]))' \
  "quotientling:package:$version:$arch:$SOURCE_DATE_EPOCH")
msi=$work/Quotientling-$version-$arch.msi
(cd "$work" && wixl --arch "$arch" -D Settings=msi-settings.wxi -D Arch="$arch" -D ProductCode="$product_code" \
  -D Program=Quotientling.exe -D Icon=program.ico -D CloseRunning=close_running.dll -o "$msi" quotientling.wxs) ||
  die "wixl could not build the $arch MSI"
python3 "$root/win32/installer/msi_summary.py" "$msi" "$package_code"
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$msi"
mv -f "$msi" "$out/"

rm -f "$out/Quotientling-$version-$arch.zip"
(cd "$work" && zip -q -X "$out/Quotientling-$version-$arch.zip" Quotientling.exe)
