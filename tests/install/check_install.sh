#!/usr/bin/env bash
# Installs a build tree into a fresh prefix and checks that the program, its
# menu entry and its icon land where freedesktop menus look for them.
# Usage: check_install.sh BUILD_DIR [CMAKE]
source "$(dirname "$0")/../harness/harness.sh"
build=$1
cmake=${2:-cmake}
command -v desktop-file-validate >/dev/null || die "desktop-file-validate is missing (package desktop-file-utils)"
prefix=$scratch/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/Quotientling
entry=$prefix/share/applications/quotientling.desktop
icon=$prefix/share/icons/hicolor/32x32/apps/quotientling.png

[ -x "$program" ] || die "no executable $program"
[ -f "$entry" ] || die "no menu entry $entry"
[ -f "$icon" ] || die "no icon $icon"

desktop-file-validate "$entry" || die "desktop-file-validate rejects $entry"

# The entry must start the installed program and name the installed icon.
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = "$(basename "$program")" ] || die "Exec=$(value Exec) is not the installed program"
[ "$(value Icon)" = "$(basename "$icon" .png)" ] || die "Icon=$(value Icon) is not the installed icon"
[ "$(value Type)" = Application ] || die "Type=$(value Type)"
[ -n "$(value Comment)" ] || die "no Comment"

# A PNG of 32 x 32 pixels, as its directory promises: signature, then the
# width and height of the IHDR chunk as big-endian words at bytes 16..23.
[ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || die "$icon is not a PNG"
[ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = 0000002000000020 ] || die "$icon is not 32 x 32"

ok "installed and valid: $program, $entry, $icon"
