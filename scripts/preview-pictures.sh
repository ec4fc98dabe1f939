#!/bin/sh
# Renders every XPM in resources/ to an enlarged PNG and one contact sheet, so
# the pixel art can be reviewed by eye after an edit. Needs ImageMagick.
# Usage: scripts/preview-pictures.sh [output-dir]   (default: /tmp/quotientling-pictures)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/quotientling-pictures}
mkdir -p "$out"

pngs=""
for xpm in "$here"/resources/*.xpm; do
    name=$(basename "$xpm" .xpm)
    # Magenta shows where the icon's mask is transparent; glyphs keep their key colour.
    convert "$xpm" -background '#FF00FF' -flatten -scale 800% "$out/$name.png"
    printf '%-12s %s\n' "$name" "$(identify -format '%wx%h' "$xpm")"
    pngs="$pngs $out/$name.png"
done

# shellcheck disable=SC2086 # the list is built from our own file names
montage $pngs -tile 3x -geometry +10+10 -background '#404040' "$out/sheet.png"
echo "contact sheet: $out/sheet.png"
