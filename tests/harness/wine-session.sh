#!/usr/bin/env bash
# A wine session for the Windows tests and benchmarks: a private Xvfb, a fresh
# wine prefix in a temporary folder and its wineserver kept running. The
# first start of a prefix (wineboot) takes ten seconds and more, and minutes
# once it has a 32-bit half, so a test run makes one session and every test
# of the run borrows it.
#
#   wine-session.sh start [--32bit] STATE   make a session; STATE is a file that names it
#   wine-session.sh stop STATE              end it: wineserver -k, Xvfb, remove the folder
#   wine-session.sh run [--state STATE] [--32bit] [--dpi N] [--] COMMAND [ARG...]
#
# "run" runs COMMAND with DISPLAY, WINEPREFIX and WINEDEBUG=-all of the session
# that STATE (or $QUOTIENTLING_WINE_STATE) names; when there is none, it makes
# a session for this one command and ends it afterwards. It sets wine's
# LogPixels (HKCU\Control Panel\Desktop) to N of --dpi N, otherwise to 96, for
# the programs COMMAND starts (each reads it when it starts), so one prefix
# serves both scales. Runs sharing a session must take turns: one desktop,
# one set of windows, one LogPixels.
#
# 32-bit programs: this machine's kernel runs no 32-bit code; wine's 32-bit
# half runs through qemu-i386 (scripts/i386-emulation.sh), which makes every
# prefix's first start take minutes. Only a session started with --32bit gets
# that half and runs 32-bit programs; any other session's prefix is made
# without it, as quickly as ever (its 32-bit processes end at once). In every session the command `wine` starts
# a 64-bit program, and wine's own tools, with the 64-bit loader directly:
# Debian's `wine` goes through the 32-bit loader first whenever wine32 is
# installed, which here means through the emulator on every start.
#
# Sharing across builds and tests of one run (the environment of the caller):
#   QUOTIENTLING_WINE_SHARED=STATE   "start" borrows that running session
#       instead of making one (when it has the 32-bit half if --32bit asks for
#       it), and "stop" leaves it running for its owner.
#   QUOTIENTLING_WINE_TEMPLATES=DIR  the first new prefix of each kind is kept
#       there untouched, and every later new prefix is a copy of it: seconds
#       instead of wineboot's minutes.
set -euo pipefail

die() { echo "wine-session.sh: $*" >&2; exit 2; }

harness=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3
[ -x "$python" ] || python=python3
scripts=$harness/../../scripts
wine32_loader=/usr/lib/wine/wine
wine64_loader=/usr/lib/wine/wine64
# The guest address space qemu keeps for a 32-bit wine process: the 2 GB a
# program that is not large-address-aware uses, and a little more, since
# wine's loader maps the shared user data just below 2 GB ("failed to map the
# shared user data" with 0x80010000). With qemu's own choice, 4 GB, a 32-bit
# program that starts another one (a link opened) now and then hangs there,
# the new process stuck in a futex wait right after qemu forked it: in 3 of 5
# runs of the accessibility test, in none of 5 with this. (Debian 12's qemu
# 7.2 also took up to a minute to start each process with more.)
reserved_va=0x81000000

# Through the harness's reg, which tries again when wine fails reg.exe.
set_dpi() {
  "$python" "$harness/h" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null ||
    die "could not set LogPixels to $1"
}

# The session's `wine` (and `wine-stable`, which wine's tools call): a 32-bit
# program file through Debian's wrapper (the 32-bit loader), everything else
# through the 64-bit loader. A program named by a Windows path goes to the
# 64-bit loader too, which hands a 32-bit one on to the 32-bit loader itself.
#
# The 64-bit loader runs without address-space randomisation (setarch -R,
# which every wine process it starts inherits). Debian's wine has no
# preloader to keep the addresses wine needs free before anything else is
# mapped, and the 64-bit loader sits at 0x7d000000, just below the shared
# user data wine maps at 0x7ffe0000. Newer kernels (7.3 on the CI machine)
# place a 64-bit program's heap anywhere in the 1 GB above its end, where
# the older 32 MB never reached that far, so once in some thousand
# starts the heap lies there: on 0x7ffe0000 wine ends at once with status
# 1 ("failed to map the shared user data", an error WINEDEBUG=-all keeps
# quiet); starting on the page after it, wine maps over the heap and the
# process goes on with its memory overwritten: no window station, no
# desktop, no windows, and glibc's "_dl_fini: Assertion" when it ends.
# Without randomisation the heap starts right above the loader, where older
# kernels put it too.
write_wine_command() {
  cat >"$1" <<'WINE'
#!/bin/sh
# Made by tests/harness/wine-session.sh for one session. A POSIX shell: bash warns
# on stderr about locales that are not generated, and tests read stderr.
machine() {
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$header" ] || return 0
  od -An -tx1 -j$((header + 4)) -N2 "$1" 2>/dev/null | tr -d ' '
}
if [ -x /usr/lib/wine/wine ] && [ -f "${1:-}" ] && [ "$(machine "$1")" = 4c01 ]; then
  exec /usr/bin/wine "$@"
fi
if [ -x /usr/lib/wine/wine64 ]; then
  export WINELOADER=/usr/lib/wine/wine64
  exec setarch -R /usr/lib/wine/wine64 "$@"
fi
exec /usr/bin/wine "$@"
WINE
  chmod +x "$1"
  # wine's tools (winepath, wineboot, ...) start programs as wine-stable.
  ln -s wine "$(dirname "$1")/wine-stable"
}

# The session can run 32-bit programs: wine32 installed and the emulation
# working (made ready here when this runs as root).
check_32bit() {
  [ -x "$wine32_loader" ] ||
    die "--32bit: wine32 is not installed (dpkg --add-architecture i386; bash scripts/install-deps.sh test)"
  local message
  message=$(bash "$scripts/i386-emulation.sh" 2>&1) || die "--32bit: $message"
}

# borrow STATE WANT_32BIT: makes STATE name the shared session when there is
# one that fits; false otherwise.
borrow_shared() {
  local state=$1 want32=$2 shared=${QUOTIENTLING_WINE_SHARED:-}
  [ -n "$shared" ] && [ -e "$shared" ] && [ "$(realpath "$shared")" != "$(realpath -m "$state")" ] || return 1
  (
    # shellcheck disable=SC1090
    source "$shared"
    [ "$want32" -eq 0 ] || [ "${session_32bit:-0}" -eq 1 ] || exit 1
    kill -0 "$xvfb_pid" 2>/dev/null && [ -d "$WINEPREFIX" ]
  ) || return 1
  { cat "$shared"; echo "borrowed=1"; } >"$state"
}

# make_prefix DIR WANT_32BIT: a fresh prefix in DIR/prefix, its wineserver
# left running. With templates, a copy of the kept one of its kind, or a new
# one that is then kept; a 64-bit session may take a prefix with both halves.
make_prefix() {
  local dir=$1 want32=$2 templates=${QUOTIENTLING_WINE_TEMPLATES:-} kind template kinds
  if [ -n "$templates" ]; then
    mkdir -p "$templates" || return 1
    kinds=(wow64)
    [ "$want32" -eq 1 ] || kinds=(wow64 win64)
    for kind in "${kinds[@]}"; do
      if [ -e "$templates/$kind/complete" ]; then
        cp -a "$templates/$kind/prefix" "$WINEPREFIX" || return 1
        start_copy "$dir"
        return 0
      fi
    done
    kind=win64
    [ "$want32" -eq 0 ] || kind=wow64
    template=$templates/$kind
    (
      # One wineboot per kind, however many sessions start at once.
      flock 9
      if [ ! -e "$template/complete" ]; then
        rm -rf "$template/prefix"
        boot "$template/prefix" "$dir/wineboot.log" || exit 1
        # Once the server has written the registry and gone.
        WINEPREFIX=$template/prefix wineserver -w || exit 1
        touch "$template/complete"
      fi
    ) 9>"$templates/$kind.lock" || return 1
    cp -a "$template/prefix" "$WINEPREFIX" || return 1
    start_copy "$dir"
    return 0
  fi
  mkdir "$WINEPREFIX" || return 1
  # Kept running until "stop", so no program of the run pays for starting a
  # wineserver and loading the registry again.
  wineserver -p </dev/null >/dev/null 2>&1
  boot "$WINEPREFIX" "$dir/wineboot.log"
}

# start_copy DIR: the server and wine's services of a prefix copied from a
# template, as wineboot leaves them in a new one. The first program of a
# prefix starts the services, and they inherit its output until the session
# ends: started here, they hold a log file, never the pipe of a test that
# reads a program's output.
start_copy() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >"$1/wineboot.log" 2>&1 || { cat "$1/wineboot.log" >&2; return 1; }
}

boot() {
  mkdir -p "$1"
  WINEPREFIX=$1 wine wineboot -i </dev/null >"$2" 2>&1 || { cat "$2" >&2; return 1; }
}

start_session() {
  local want32=0
  [ "${1:-}" != --32bit ] || { want32=1; shift; }
  [ $# -eq 1 ] || die "usage: start [--32bit] STATE"
  local state=$1 dir display xvfb
  [ -e "$state" ] && stop_session "$state"
  borrow_shared "$state" "$want32" && return 0
  [ "$want32" -eq 0 ] || check_32bit
  dir=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-wine.XXXXXX")
  mkdir "$dir/bin"
  write_wine_command "$dir/bin/wine"
  # -displayfd picks a free display number, so parallel sessions never clash.
  # The servers of the session let go of the caller's output, or a caller
  # that reads it (ctest) would wait for them. -noreset: the server would
  # reset each time its last client leaves, refusing whoever connects then.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$dir/xvfb.log" >&2; die "Xvfb did not start"; }
    sleep 0.1
  done
  display=:$(tr -d '[:space:]' <"$dir/display")
  [ "$display" != ":" ] || die "Xvfb named no display"
  {
    echo "session_dir='$dir'"
    echo "xvfb_pid=$xvfb"
    echo "session_32bit=$want32"
    echo "borrowed=0"
    echo "export DISPLAY='$display'"
    echo "export WINEPREFIX='$dir/prefix'"
    echo "export WINEDEBUG=-all"
    echo "export PATH='$dir/bin':\"\$PATH\""
    if [ "$want32" -eq 1 ]; then
      echo "export QEMU_RESERVED_VA=$reserved_va"
    else
      # A value qemu refuses: a 32-bit process of wine's ends at once, so
      # wineboot skips the prefix's 32-bit half. Left unset, the 32-bit
      # loader gets as far as mapping the shared user data, fails there, and
      # wineboot waits about two minutes for it.
      echo "export QEMU_RESERVED_VA=none"
    fi
  } >"$state"
  (
    # shellcheck disable=SC1090
    source "$state"
    make_prefix "$dir" "$want32"
  ) || { stop_session "$state"; die "the wine prefix could not be made"; }
}

stop_session() {
  local state=$1
  [ -e "$state" ] || return 0
  (
    # shellcheck disable=SC1090
    source "$state"
    [ "${borrowed:-0}" -eq 0 ] || exit 0
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    # Waited for: a new server must not take the display while this one
    # still ends.
    kill "$xvfb_pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    case $session_dir in
      */quotientling-wine.*) rm -rf "$session_dir" ;;
    esac
  )
  rm -f "$state"
}

run_in_session() {
  local state=${QUOTIENTLING_WINE_STATE:-} dpi=96 start=()
  while [ $# -gt 0 ]; do
    case $1 in
      --state) state=$2; shift 2 ;;
      --dpi) dpi=$2; shift 2 ;;
      --32bit) start=(--32bit); shift ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  [ $# -gt 0 ] || die "run: no command"
  if [ -z "$state" ] || [ ! -e "$state" ]; then
    own_state=$(mktemp -u "${TMPDIR:-/tmp}/quotientling-wine-state.XXXXXX")
    state=$own_state
    trap 'stop_session "$own_state"' EXIT
    QUOTIENTLING_WINE_SHARED= start_session "${start[@]}" "$state"
  fi
  # shellcheck disable=SC1090
  source "$state"
  if [ ${#start[@]} -gt 0 ] && [ "${session_32bit:-0}" -ne 1 ]; then
    die "run --32bit: the session $state has no 32-bit half"
  fi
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
  start) start_session "$@" ;;
  stop) [ $# -eq 1 ] || die "usage: stop STATE"; stop_session "$1" ;;
  run) run_in_session "$@" ;;
  *) die "usage: wine-session.sh start [--32bit] STATE | stop STATE | run [--state STATE] [--32bit] [--dpi N] [--] COMMAND..." ;;
esac
