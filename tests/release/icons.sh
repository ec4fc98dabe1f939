#!/usr/bin/env bash
# The program icon in every size a desktop, a software centre and Windows ask
# for, each drawn for its size: the Debian package's hicolor PNGs and SVG, the
# icon of the Windows program and of its installer. A size made by scaling the
# 32-pixel 16-colour picture would still have its few colours; a drawing
# rendered for the size has the shades of its smooth edges. The program keeps
# the 16-colour picture as a second icon, the one its window shows at 96 dpi.
# Usage: icons.sh RELEASE_DIR VERSION DEB
source "$(dirname "$0")/../harness/harness.sh"
dir=$1 version=$2 deb=$3
work=$scratch


# check_image FILE SIZE: a square picture of SIZE pixels with more than the
# 16 colours of the classic picture.
check_image() {
  local file=$1 size=$2 facts width height colours
  facts=$(identify -format '%w %h %k\n' "$file" 2>/dev/null | head -n 1) || { fail "$file is no picture"; return; }
  read -r width height colours <<<"$facts"
  [ "$width.$height" = "$size.$size" ] || fail "$(basename "$file"): ${width}x$height, expected ${size}x$size"
  [ "$colours" -gt 16 ] || fail "$(basename "$file") at $size px has only $colours colours: scaled, not drawn"
}

# The Debian package: PNGs in the hicolor theme and the SVG as scalable.
dpkg-deb -x "$deb" "$work/deb" || fail "cannot unpack $deb"
hicolor=$work/deb/usr/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
  png=$hicolor/${size}x$size/apps/quotientling.png
  if [ -f "$png" ]; then check_image "$png" "$size"; else fail "no ${size}x$size icon in the package"; fi
done
svg=$hicolor/scalable/apps/quotientling.svg
if rsvg-convert --width=512 --height=512 --output="$work/scalable.png" "$svg" 2>/dev/null; then
  check_image "$work/scalable.png" 512
else
  fail "no usable scalable icon in the package"
fi

# icon_group PE NAME OUT.ico: the icon group NAME of a Windows program.
icon_group() { wrestool --extract --type=14 --name="$2" --output="$3" "$1" 2>/dev/null && [ -s "$3" ]; }

# check_ico FILE.ico WHAT: the sizes Windows picks from at 100 to 200 %
# scale, 256 pixels as PNG, each drawn for its size.
check_ico() {
  local ico=$1 what=$2 size entry
  local sizes
  sizes=$(icotool --list "$ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
  [ "$sizes" = "16 20 24 32 40 48 64 256 " ] || fail "$what has the sizes ${sizes:-none}"
  mkdir -p "$work/$what"
  icotool --extract --output="$work/$what" "$ico" 2>/dev/null || { fail "cannot unpack the icon of $what"; return; }
  for size in 16 20 24 32 40 48 64 256; do
    entry=$(ls "$work/$what"/*_"$size"x"$size"x*.png 2>/dev/null | head -n 1)
    if [ -n "$entry" ]; then check_image "$entry" "$size"; else fail "$what has no $size px icon"; fi
  done
  # Windows wants the 256-pixel image stored as PNG, the others as bitmaps.
  python3 - "$ico" <<'EOF' || fail "$what: the 256 px icon is not stored as PNG"
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<H", data, 4)[0]
for i in range(count):
    width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    if width == 0:  # 0 stands for 256
        sys.exit(0 if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n" else 1)
sys.exit(1)
EOF
}

for arch in x64 x86; do
  unzip -q -o "$dir/Quotientling-$version-$arch.zip" -d "$work/$arch" 2>/dev/null || { fail "no $arch zip"; continue; }
  program=$work/$arch/Quotientling.exe
  # The first icon group is the one Explorer and shortcuts show.
  first=$(wrestool --list --type=14 "$program" | sed -n '1s/.*--name=\([^ ]*\).*/\1/p')
  if icon_group "$program" "$first" "$work/program-$arch.ico"; then
    check_ico "$work/program-$arch.ico" "program-$arch"
  else
    fail "the $arch program has no icon"
  fi
  if icon_group "$program" 2 "$work/window-$arch.ico"; then
    window=$(icotool --list "$work/window-$arch.ico" 2>/dev/null)
    [ "$window" = "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" ] ||
      fail "the $arch program's window icon is not the 32 px 16-colour picture: $window"
  else
    fail "the $arch program has no window icon"
  fi

  setup=$dir/Quotientling-$version-setup-$arch.exe
  first=$(wrestool --list --type=14 "$setup" 2>/dev/null | sed -n '1s/.*--name=\([^ ]*\).*/\1/p')
  if [ -n "$first" ] && icon_group "$setup" "$first" "$work/setup-$arch.ico"; then
    check_ico "$work/setup-$arch.ico" "setup-$arch"
  else
    fail "the $arch installer has no icon"
  fi
done

[ "$failed" -gt 0 ] || ok "icons drawn for every size in the package, the programs and the installers"
