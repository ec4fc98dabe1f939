#!/usr/bin/env bash
# The Windows downloads: each installer is a Windows program of its own
# architecture carrying the project version, and each zip holds exactly the
# one program of its architecture, with that version in its version
# information. windows_installer.sh runs the installers themselves.
# Usage: windows_files.sh RELEASE_DIR VERSION
source "$(dirname "$0")/../harness/harness.sh"
dir=$1 version=$2
work=$scratch


# The machine field of a PE file's COFF header, found through the offset at
# byte 60 of the DOS header; empty when the file is no PE program.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ') || return 0
  [ -n "$header" ] || return 0
  [ "$(od -An -tx1 -j"$header" -N4 "$1" | tr -d ' ')" = 50450000 ] || return 0
  od -An -tx1 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# Version information keeps its texts in UTF-16: "ProductVersion", its
# terminating null, then the value.
has_product_version() {
  local pattern=
  local text="ProductVersion"$'\x01'"$version" i
  for ((i = 0; i < ${#text}; i++)); do
    case ${text:i:1} in
      $'\x01') pattern+='\x00\x00' ;;
      .) pattern+='\.\x00' ;;
      *) pattern+="${text:i:1}"'\x00' ;;
    esac
  done
  LC_ALL=C grep -qaP "$pattern" "$1"
}

# file | machine (6486 = x86-64, 4c01 = i386, little-endian bytes)
while IFS='|' read -r name machine; do
  file=$dir/$name
  if [[ $name == *.zip ]]; then
    entries=$(unzip -Z1 "$file" 2>/dev/null) || { fail "no zip $name"; continue; }
    [ "$entries" = Quotientling.exe ] || { fail "$name holds: $entries"; continue; }
    unzip -q -o "$file" -d "$work/${name%.zip}"
    file=$work/${name%.zip}/Quotientling.exe
  fi
  [ -f "$file" ] || { fail "no $name"; continue; }
  actual=$(pe_machine "$file")
  [ "$actual" = "$machine" ] || fail "$name: machine '$actual', expected $machine"
  has_product_version "$file" || fail "$name: no product version $version"
done <<TABLE
Quotientling-$version-setup-x64.exe|6486
Quotientling-$version-setup-x86.exe|4c01
Quotientling-$version-x64.zip|6486
Quotientling-$version-x86.zip|4c01
TABLE

[ "$failed" -gt 0 ] || ok "Windows installers and zips of $version in place"
