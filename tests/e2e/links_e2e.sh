#!/usr/bin/env bash
# End to end: the links of the info window go to the desktop's opener
# (xdg-open, here a stand-in first on PATH) as one argument each, and an
# opener that fails brings the error box.
# Usage: links_e2e.sh PROGRAM WEB_ADDRESS MAIL_ADDRESS   (inside an X server,
# e.g. under xvfb-run; the addresses the program was built with)
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/background_program.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

web="http://$2"
mail="mailto:$3?subject=Ruhewacht"

# The stand-in records what it is asked to open and ends with $STATUS.
mkdir "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$scratch/asked"
exit "\$STATUS"
SCRIPT
chmod +x "$scratch/bin/xdg-open"

windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# Clicks both links with the opener ending as given; $2 is how many error
# boxes that must bring.
click_links() {
  local status=$1 boxes=$2
  : >"$scratch/asked"
  start_program env PATH="$scratch/bin:$PATH" STATUS="$status" "$program" >"$scratch/out.log" 2>&1
  local main info
  main=$(main_window_id) || fail "the main window did not appear"
  xdotool mousemove --window "$main" 339 79 click 1   # the info button
  info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
  [ -n "$info" ] || fail "the info window did not appear"
  # The web link at 8+88, 8+128 and the mail link at 8+60, 8+144 of the window.
  local link x y
  for link in "116 142" "88 158"; do
    read -r x y <<<"$link"
    xdotool mousemove --window "$info" "$x" "$y" click 1
    if [ "$boxes" -gt 0 ]; then
      for _ in $(seq 50); do [ "$(windows '^Quotientling$')" -ge 2 ] && break; sleep 0.1; done
      [ "$(windows '^Quotientling$')" -ge 2 ] || fail "opener ending with $status: no error box after a click on a link"
      [ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
      xdotool key Return
      for _ in $(seq 50); do [ "$(windows '^Quotientling$')" -eq 1 ] && break; sleep 0.1; done
    fi
  done
  for _ in $(seq 50); do [ "$(wc -l <"$scratch/asked")" -ge 2 ] && break; sleep 0.1; done
  sleep 0.5   # a box would come within this
  [ "$(windows '^Quotientling$')" -eq 1 ] || fail "opener ending with $status: an error box too many"
  [ "$(sort "$scratch/asked")" = "$(printf '%s\n' "$web" "$mail" | sort)" ] ||
    fail "opener ending with $status was asked: $(cat "$scratch/asked")"
  kill "$background_pid"
  wait "$background_pid" 2>/dev/null || true
  background_pid=
}

click_links 0 0
click_links 3 1
echo "links: passed"
