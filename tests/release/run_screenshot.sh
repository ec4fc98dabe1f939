#!/usr/bin/env bash
# "make run" on a machine without a display: scripts/run.sh starts the program
# in a virtual screen of 800 x 600, saves a screenshot and names it. The
# picture must show the main window as it starts: its compact size, centred
# on the screen, in the window's face colour, with the program's own
# pictures in place (the red cross of the clear button, the yellow of the
# info button) and the red dots of the result before the first grade. A
# missing, black or half-drawn window fails.
# Usage: run_screenshot.sh SOURCE_DIR BUILD_DIR  (BUILD_DIR: a Release build
#   of the program, as run.sh makes it)
source "$(dirname "$0")/../harness/harness.sh"
root=$1 build=$2
unset DISPLAY WAYLAND_DISPLAY

shot=$(realpath "$build")/quotientling-screenshot.png
rm -f "$shot"
code=0
timeout 240 bash "$root/scripts/run.sh" "$build" >"$scratch/run.log" 2>&1 || code=$?
[ "$code" -eq 0 ] || { tail -n 20 "$scratch/run.log" >&2; die "run.sh ended with $code"; }
named=$(sed -n 's/^Screenshot of the running program: //p' "$scratch/run.log")
[ "$named" = "$shot" ] || die "run.sh named the screenshot '$named', not $shot"
[ -f "$shot" ] || die "no screenshot at $shot"
ok "run.sh without a display ended and named its screenshot"
check "the screenshot is of the whole virtual screen" "PNG 800x600" "$(identify -format '%m %wx%h' "$shot")"

# The window is what is not the screen's black: its box, then its pixels
# in its own coordinates (resources/Unit1.ui).
box=$(convert "$shot" -trim -format '%w %h %X %Y' info:)
read -r width height left top <<<"$box"
check "the window's size in the screenshot" "359x112" "${width}x$height"
dx=$((left - (800 - width) / 2)) dy=$((top - (600 - height) / 2))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] && ok "the window is centred" ||
  fail "the window is at ${left#+},${top#+}, not centred"
window=$scratch/window.png
convert "$shot" -trim +repage "$window"
# colours X Y W H: the colours in that part of the window, one a line.
colours() { convert "$window" -crop "$3x$4+$1+$2" +repage -unique-colors txt:- | awk 'NR > 1 { print $3 }'; }
# part | x y width height | a colour it holds
while IFS='|' read -r part area colour <&3; do
  # shellcheck disable=SC2086 # the area's four numbers
  colours $area | grep -qx "$colour" && ok "$part" || fail "$part: no $colour in it; it holds $(colours $area | head -n 5 | tr '\n' ' ')"
done 3<<'EOF'
the window's face colour in its corner|2 2 4 4|#D4D0C8
the clear button's red cross|250 28 6 6|#FF0000
the info button's yellow|328 68 22 22|#FFFF00
the result's red dots before the first grade|14 74 160 12|#FF0000
EOF
