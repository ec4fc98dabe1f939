#!/usr/bin/env bash
# A wine session for the Windows tests and benchmarks: a private Xvfb, a fresh
# wine prefix in a temporary folder and its wineserver kept running. The
# first start of a prefix (wineboot) takes ten seconds and more, so a test run
# makes one session and every test of the run borrows it.
#
#   wine-prefix.sh start STATE     make a session; STATE is a file that names it
#   wine-prefix.sh stop STATE      end it: wineserver -k, Xvfb, remove the folder
#   wine-prefix.sh run [--state STATE] [--dpi N] [--] COMMAND [ARG...]
#
# "run" runs COMMAND with DISPLAY, WINEPREFIX and WINEDEBUG=-all of the session
# that STATE (or $QUOTIENTLING_WINE_STATE) names; when there is none, it makes
# a session for this one command and ends it afterwards. It sets wine's
# LogPixels (HKCU\Control Panel\Desktop) to N of --dpi N, otherwise to 96, for
# the programs COMMAND starts (each reads it when it starts), so one prefix
# serves both scales. Runs sharing a session must take turns: one desktop,
# one set of windows, one LogPixels.
set -euo pipefail

die() { echo "wine-prefix.sh: $*" >&2; exit 2; }

set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    die "could not set LogPixels to $1"
}

start_session() {
  local state=$1 dir display xvfb
  [ -e "$state" ] && stop_session "$state"
  dir=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-wine.XXXXXX")
  # -displayfd picks a free display number, so parallel sessions never clash.
  # The servers of the session let go of the caller's output, or a caller
  # that reads it (ctest) would wait for them.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$dir/xvfb.log" >&2; die "Xvfb did not start"; }
    sleep 0.1
  done
  display=:$(tr -d '[:space:]' <"$dir/display")
  [ "$display" != ":" ] || die "Xvfb named no display"
  cat >"$state" <<STATE
session_dir='$dir'
xvfb_pid=$xvfb
export DISPLAY='$display'
export WINEPREFIX='$dir/prefix'
export WINEDEBUG=-all
STATE
  (
    # shellcheck disable=SC1090
    source "$state"
    # Kept running until "stop", so no program of the run pays for starting
    # a wineserver and loading the registry again. It needs the folder.
    mkdir "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot -i </dev/null >"$dir/wineboot.log" 2>&1 || { cat "$dir/wineboot.log" >&2; exit 1; }
  ) || { stop_session "$state"; die "the wine prefix could not be made"; }
}

stop_session() {
  local state=$1
  [ -e "$state" ] || return 0
  (
    # shellcheck disable=SC1090
    source "$state"
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    kill "$xvfb_pid" 2>/dev/null || true
    case $session_dir in
      */quotientling-wine.*) rm -rf "$session_dir" ;;
    esac
  )
  rm -f "$state"
}

run_in_session() {
  local state=${QUOTIENTLING_WINE_STATE:-} dpi=96
  while [ $# -gt 0 ]; do
    case $1 in
      --state) state=$2; shift 2 ;;
      --dpi) dpi=$2; shift 2 ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  [ $# -gt 0 ] || die "run: no command"
  if [ -z "$state" ] || [ ! -e "$state" ]; then
    own_state=$(mktemp -u "${TMPDIR:-/tmp}/quotientling-wine-state.XXXXXX")
    state=$own_state
    trap 'stop_session "$own_state"' EXIT
    start_session "$state"
  fi
  # shellcheck disable=SC1090
  source "$state"
  export QUOTIENTLING_WINE_STATE=$state
  set_dpi "$dpi"
  # In the background and waited for, so that a time-out's TERM ends the
  # command and, through the EXIT trap, a session made for it.
  "$@" &
  command_pid=$!
  trap 'kill "$command_pid" 2>/dev/null; exit 143' TERM
  trap 'kill "$command_pid" 2>/dev/null; exit 130' INT
  wait "$command_pid"
}

command=${1:-}
shift || true
case $command in
  start) [ $# -eq 1 ] || die "usage: start STATE"; start_session "$1" ;;
  stop) [ $# -eq 1 ] || die "usage: stop STATE"; stop_session "$1" ;;
  run) run_in_session "$@" ;;
  *) die "usage: wine-prefix.sh start STATE | stop STATE | run [--state STATE] [--dpi N] [--] COMMAND..." ;;
esac
