#!/usr/bin/env bash
# The package's program, unpacked as dpkg would install it, starts on its own
# (no build tree, only the system's libraries) and shows its main window.
# Usage: deb_starts.sh PACKAGE.deb   (on an X display: tests/harness/h x-session)
# With SCREENSHOT=FILE the screen is saved there once the window is up.
source "$(dirname "$0")/../harness/harness.sh"
deb=$1
[ -f "$deb" ] || die "no package $deb (run: make release)"
source "$(dirname "$0")/../../scripts/qt-runtime-dir.sh"

dpkg-deb -x "$deb" "$scratch/root"
start_program "$scratch/root/usr/bin/Quotientling"
info=$(xwininfo -id "$program_window")
grep -q 'Map State: IsViewable' <<<"$info" && ok "the window is viewable" || fail "the window is not viewable"
width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[ "$width" -gt 100 ] && [ "$height" -gt 50 ] && ok "the window is ${width}x$height" ||
  fail "the window is only ${width}x$height"
program_running && ok "the program runs on" || fail "the program ended: $(program_output)"
[ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"
