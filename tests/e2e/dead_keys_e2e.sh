#!/usr/bin/env bash
# End to end with a German keyboard layout: dead keys and the characters
# they compose (^ Space, ^ 2 = ², ^ 1 = ¹, ´ e = é, ^ ^, ´ Space) never get
# into the grade text, and bring no error box; the grades around them count.
# Usage: dead_keys_e2e.sh PROGRAM   (run inside an X server, e.g. under xvfb-run)
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/background_program.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

setxkbmap de || fail "setxkbmap de failed"
start_program "$program" >"$scratch/out.log" 2>&1
window=$(main_window_id) || fail "the main window did not appear"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 290 31 click 1   # the details button
sleep 0.3

boxes() { xdotool search --onlyvisible --name '^Quotientling$' | grep -vx "$window" | wc -l; }

# The start text is selected: the first grade replaces it.
xdotool windowfocus --sync "$window"
xdotool type --delay 60 '12'
for keys in "dead_circumflex space" "dead_circumflex 2" "dead_circumflex 1" "dead_acute e" \
            "dead_circumflex dead_circumflex" "dead_acute space"; do
  # shellcheck disable=SC2086
  xdotool key --delay 80 $keys
  sleep 0.2
  [ "$(boxes)" -eq 0 ] || {
    [ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
    fail "an error box after $keys"
  }
done
xdotool key --delay 80 3
[ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"

# Copies the report with the copy button (in the details group, at 8+304+11,
# 112+80+11) until it shows the three grades typed and nothing else.
expected=$'Details der Quotientlingsberechnung\n\nNote1 : 1\nNote2 : 1\nNote3 : 1\nNote4 : 0\nNote5 : 0\nNote6 : 0\n\nGesamtzahl   : 3\nQuotientling : 2,00'
for _ in $(seq 25); do
  xdotool mousemove --window "$window" 323 203 click 1
  sleep 0.2
  actual=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
  [ "$actual" = "$expected" ] && break
done
[ "$actual" = "$expected" ] || fail "report after the dead keys:"$'\n'"$actual"
[ "$(boxes)" -eq 0 ] || fail "an error box after the dead keys"
echo "dead keys: passed"
