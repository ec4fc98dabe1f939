#!/usr/bin/env bash
# Runs a command on a virtual display of its own with the openbox window
# manager, which draws frames and honours the stacking requests of EWMH:
#
#   with-openbox.sh COMMAND [ARG...]
#
# DISPLAY names the display inside the command. Xvfb and openbox end with it.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

if [ -z "${WITH_OPENBOX_INSIDE_XVFB:-}" ]; then
  WITH_OPENBOX_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# A configuration folder of its own keeps the user's openbox settings out.
source "$(dirname "$0")/../support/background_program.sh"
config=$scratch
start_in_background env XDG_CONFIG_HOME="$config" openbox --sm-disable >"$config/openbox.log" 2>&1
wm_pid=$background_pid

# The manager is ready once it announces itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$config/openbox.log" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
  echo "openbox did not start" >&2
  exit 1
}
"$@"
