#!/usr/bin/env bash
# The package's program, unpacked as dpkg would install it, starts on its own
# (no build tree, only the system's libraries) and shows its main window.
# Usage: deb_starts.sh PACKAGE.deb   (run inside an X server, e.g. under xvfb-run)
# With SCREENSHOT=FILE the screen is saved there once the window is up.
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "FAIL: no package $deb (run: make release)" >&2; exit 1; }
source "$(dirname "$0")/../../scripts/qt-runtime-dir.sh"
source "$(dirname "$0")/../support/background_program.sh"
root=$scratch
fail() { echo "FAIL: $*" >&2; [ -s "$root/out.log" ] && cat "$root/out.log" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
cd "$root"
start_program ./usr/bin/Quotientling >"$root/out.log" 2>&1
window=$(main_window_id) || fail "the main window did not appear"
info=$(xwininfo -id "$window")
grep -q 'Map State: IsViewable' <<<"$info" || fail "the window is not viewable"
width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[ "$width" -gt 100 ] && [ "$height" -gt 50 ] || fail "the window is only ${width}x$height"
kill -0 "$background_pid" 2>/dev/null || fail "the program ended"
[ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"
echo "the unpacked program shows its window (${width}x$height)"
