# shellcheck shell=bash
# The harness for shell tests, sourced first:
#
#   source "$(dirname "$0")/../harness/harness.sh"
#
# It gives the test the expected texts (constants.sh), one way to report (check,
# fail, die, need; the last line "N passed, M failed" and the exit code), a
# scratch folder, and the program and the desktop through the same code the
# Python tests use (the command h beside this file). README.md shows the
# shape of a test.
set -eEuo pipefail

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=constants.sh
source "$HARNESS_DIR/constants.sh"

# The system's Python, started in a tenth of a second; an interpreter
# manager's shim first on the PATH takes five times as long, for every call.
HARNESS_PYTHON=/usr/bin/python3
[ -x "$HARNESS_PYTHON" ] || HARNESS_PYTHON=python3
h() { "$HARNESS_PYTHON" "$HARNESS_DIR/h" "$@"; }

# --- reporting -----------------------------------------------------------------
passed=0 failed=0 skipped=0
ok() { passed=$((passed + 1)); echo "ok   $*"; }
# skip WHAT REASON: a row that is not run here, and why. A test that only
# skipped ends with 77, which ctest shows as a skip (harness.cmake).
skip() { skipped=$((skipped + 1)); echo "skip $1: $2"; }
# fail WHAT: a failure; the test goes on.
fail() { failed=$((failed + 1)); echo "FAIL $*" >&2; }
# die WHAT: a failure after which the test cannot go on.
die() { fail "$@"; exit 1; }
# check WHAT EXPECTED ACTUAL
check() {
  if [ "$2" == "$3" ]; then
    ok "$1"
  else
    fail "$1"
    printf '     expected: %s\n     actual:   %s\n' "$2" "$3" >&2
  fi
}

# A 32-bit Windows program runs through qemu's emulation: every wait is that
# many times as long (QUOTIENTLING_WAIT_SCALE, set for its rows in one place,
# tests/harness/harness.cmake). Waits check what a program does, never how fast.
wait_scale=${QUOTIENTLING_WAIT_SCALE:-1}
scaled() { echo $(($1 * wait_scale)); }

# eventually SECONDS COMMAND...: true once COMMAND succeeds within the time.
eventually() {
  local limit=$(($(date +%s) + $1 * wait_scale))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$limit" ] || return 1
    sleep 0.2
  done
}

# need SECONDS WHAT COMMAND...: like eventually, but the test cannot go on
# without it; the story of the desktop is told when it does not come.
need() {
  local seconds=$1 what=$2
  shift 2
  eventually "$seconds" "$@" && return 0
  story "$what: not within $(scaled "$seconds") s"
  die "$what: not within $(scaled "$seconds") s"
}

# story REASON: a screenshot, the windows and the processes of the session,
# saved and printed.
story() { h story "$*" >&2 || true; }

# row WHAT: the checks that follow, up to the next row or the end of the
# test, make one row of the test's table; it passes when none of them fails.
row_name= row_failed=0
row() { row_end; row_name=$*; row_failed=$failed; }
row_end() {
  if [ -n "$row_name" ] && [ "$failed" -eq "$row_failed" ]; then ok "$row_name"; fi
  row_name=
}

# --- the scratch folder and the end ---------------------------------------------
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-test.XXXXXX")
at_exit=()
# on_exit COMMAND...: run when the test ends, the last given first.
on_exit() { at_exit=("$*" "${at_exit[@]}"); }

harness_stopped() {
  local status=$1 line=$2 command=$3
  fail "the test stopped at line $line: $command (status $status)"
}
# Only the test's own shell stops: a command that fails inside $(...) is
# that command's answer, for the test to judge.
trap '[ "$BASHPID" != "$$" ] || harness_stopped $? $LINENO "$BASH_COMMAND"' ERR

harness_finish() {
  local status=$?
  trap - ERR
  set +e
  local action
  [ "$status" -ne 0 ] || row_end
  for action in "${at_exit[@]}"; do eval "$action"; done
  stop_program
  rm -rf "$scratch"
  [ "$status" -eq 0 ] || [ "$failed" -gt 0 ] || fail "the test ended with status $status"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] || exit 1
  [ "$skipped" -eq 0 ] || [ "$passed" -gt 0 ] || exit 77
  exit 0
}
trap harness_finish EXIT
# A TERM (a time limit's) ends the test as a failure of the row it came in:
# without a trap bash would run the EXIT trap as if all had gone well.
trap 'fail "the test was ended from outside (TERM) in: ${row_name:-its set-up}"; exit 143' TERM

# --- the program ----------------------------------------------------------------
program_pid= program_window= program_windows=0 program_folder= program_name=

# start_program [--title T] [--seconds S] [--locale L] [--env NAME=VALUE]...
# PROGRAM [ARG...]: starts
# the Linux program or a Windows program (PROGRAM.exe, by its Unix or C:
# path, under the session's wine) in the German locale of its users, until
# its window shows (30 s unless given, scaled); program_pid and
# program_window name it. The test cannot go on without it.
start_program() {
  local options=()
  while [[ ${1:-} == --* ]]; do options+=("$1" "$2"); shift 2; done
  local started
  program_folder=$(mktemp -d "$scratch/program.XXXXXX")
  started=$(h start "${options[@]}" --folder "$program_folder" -- "$@") ||
    die "$(basename "$1") did not show its window (its output: $(tail -c 2000 "$program_folder/output.log" 2>/dev/null))"
  read -r program_pid program_window <<<"$started"
  program_name=$1
  program_windows=0
  [[ ${1,,} != *.exe ]] || program_windows=1
}
program_running() { [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; }
# program_children: the processes the program started that are still there.
program_children() { h children "$program_pid"; }
# program_exit_code: how the program last started ended, once it has.
program_exit_code() { cat "$program_folder/status" 2>/dev/null; }
program_output() { cat "$program_folder/output.log" 2>/dev/null; }
# hang_program: stops it dead; it answers nothing, as a hung program.
hang_program() { kill -STOP "$program_pid"; }
resume_program() { [ -z "$program_pid" ] || kill -CONT "$program_pid" 2>/dev/null || true; }
# wait_program_end [SECONDS]: true once it has ended by itself (10 s, scaled);
# expect_clean_end then judges how.
wait_program_end() {
  [ -n "$program_pid" ] || return 0
  h wait-end "$program_pid" "${1:-10}" && { program_pid=; return 0; }
  return 1
}
# expect_clean_end WHAT: the program last started, ended by itself, ended
# with status 0 and without a sanitizer report in its output.
expect_clean_end() {
  local said
  if said=$(h ended --folder "$program_folder"); then
    ok "$1: the program ended cleanly"
  else
    fail "$1: the program did not end cleanly"
    printf '     %s\n' "${said//$'\n'/$'\n     '}" >&2
  fi
}
# stop_program [TITLE]: ends the program as a user does, by closing its main
# window (the Linux program's as its close box and Alt+F4 do, a Windows
# program's by WM_CLOSE), waits for its end (20 s, scaled; killed if it
# stays) and records a row: it passes when the program ended with status 0
# and no sanitizer report is in its output; it fails on another status, a
# signal, a sanitizer report or a program that had to be killed. A program
# that had ended by itself is judged as it ended.
stop_program() {
  [ -n "$program_pid" ] || return 0
  local windows=() said name
  [ "$program_windows" -eq 0 ] || windows=(--windows)
  name=$(basename "$program_name")
  if said=$(h stop "$program_pid" --folder "$program_folder" --window "$program_window" \
    --title "${1:-$TITLE_MAIN}" "${windows[@]}"); then
    ok "$name ends cleanly when its window is closed"
  else
    fail "$name did not end cleanly when its window was closed"
    printf '     %s\n' "${said//$'\n'/$'\n     '}" >&2
  fi
  program_pid=
}
# close_by_keys [SECONDS]: ends the Windows program as its user does, by
# Alt+F4 on its main window, and records a row as stop_program does: it
# must end within SECONDS (20 unless given, scaled) with exit code 0. One
# that stays is ended with the test.
close_by_keys() {
  local seconds=${1:-20}
  key_to "$TITLE_MAIN" "$CLASS_MAIN" alt+F4 || fail "Alt+F4: no main window to press it on"
  if wait_program_end "$seconds"; then
    # Its keeper writes the code down a moment after its end.
    eventually 5 test -s "$program_folder/status" || true
    expect_clean_end "Alt+F4 on the main window"
  else
    fail "Alt+F4 on the main window: the program still runs after $(scaled "$seconds") s"
  fi
}

# --- the desktop --------------------------------------------------------------------
probe() { h probe "$@"; }
focus_window() { h focus "$1"; }
# activate_window W: as the user's click on it, through the window manager.
activate_window() { h activate "$1"; }
keys() { h keys "$@"; }
type_text() { h type "$@"; }
clipboard_set() { h clipboard-set "$1"; }
clipboard_get() { h clipboard-get "$@"; }
# windows PATTERN: the visible X windows whose name matches, one a line.
windows() { h windows "$1"; }
# wait_window PATTERN SECONDS WHAT: the X window, once one so named shows.
wait_window() { h wait-window "$1" "$2" "${3:-no window $1}"; }

# --- wine ---------------------------------------------------------------------------
# wine_run SECONDS [--output FILE] PROGRAM [ARG...]: a Windows program (wine's
# own, an installer) under the session's wine; its exit code, or 124 with the
# story of the desktop when it has not ended in the time (scaled).
wine_run() {
  local seconds=$1 options=()
  shift
  [ "${1:-}" != --output ] || { options=(--output "$2"); shift 2; }
  [ "${1:-}" != --print-code ] || { options+=(--print-code); shift; }
  if [ "$BASHPID" == "$$" ]; then
    h wine-run --seconds "$seconds" "${options[@]}" -- "$@"
    return
  fi
  # In a job of its own (wine_run ... &) the job is this subshell: a kill of
  # it ends the program as well, as it ended a plain wine before.
  local runner
  "$HARNESS_PYTHON" "$HARNESS_DIR/h" wine-run --seconds "$seconds" "${options[@]}" -- "$@" &
  runner=$!
  # shellcheck disable=SC2064 # this runner, named now
  trap "kill $runner 2>/dev/null" TERM
  wait "$runner"
}
# wine_code SECONDS [--output FILE] PROGRAM [ARG...]: like wine_run, but the
# program's whole exit code printed (its words to FILE or nowhere), where
# wine_run's status keeps only its low 8 bits; 124 when it has not ended.
# An argument that holds a space goes in double quotes, as with wine_run.
wine_code() {
  local seconds=$1 options=()
  shift
  [ "${1:-}" != --output ] || { options=(--output "$2"); shift 2; }
  local code=0
  wine_run "$seconds" "${options[@]}" --print-code "$@" || code=$?
  [ "$code" -eq 0 ] || echo "$code"
}
# reg ARG...: reg.exe; reg_value KEY NAME; reg_present KEY
reg() { h reg "$@"; }
reg_value() { h reg-value "$1" "$2" || true; }
reg_present() { h reg-present "$1"; }
regional_settings() { h regional "$1"; }
# windows_path FILE: the file as wine's Z: drive shows it.
windows_path() { h windows-path "$1"; }
# unix_path 'C:\...': the same file of the prefix, seen from here.
unix_path() { h unix-path "$1"; }

# --- the Linux program's main window ------------------------------------------------
# click_at "X Y" [WINDOW]: a left click at that point of the window (the
# program's main window unless given); AT_* in constants.sh name the places.
click_at() {
  local x y
  read -r x y <<<"$1"
  h click --window "${2:-$program_window}" "$x" "$y"
}
# window_height WINDOW: its height in pixels now.
window_height() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
taller_than() { [ "$(window_height "$1")" -gt "$2" ]; }
# show_details: one press of the details button, then the main window read
# until it has grown by the details (a window manager gives it its new size
# a moment later), so that a click on a button there finds it.
show_details() {
  local before
  before=$(window_height "$program_window")
  click_at "$AT_DETAILS_BUTTON"
  need 10 "the details showed" taller_than "$program_window" "$before"
}
# The test's own mark on the X clipboard before a copy: a copy is seen once
# the program has taken the clipboard from it.
CLIPBOARD_MARK='(the test: nothing copied yet)'
clipboard_taken() { [ "$(clipboard_get)" != "$CLIPBOARD_MARK" ]; }
# copy_once [PRESS...]: one copy: the test's mark on the clipboard first,
# then one press (the copy button unless a command is given), then the
# clipboard read again until the program has put its text there. The press
# is never repeated: a copy that is lost fails here.
copy_once() {
  clipboard_set "$CLIPBOARD_MARK" || die "the test could not put its mark on the X clipboard"
  if [ "$#" -gt 0 ]; then "$@"; else click_at "$AT_COPY_BUTTON"; fi
  eventually 10 clipboard_taken && return 0
  local what="the copy put nothing on the X clipboard within $(scaled 10) s"
  # A box of the program that came meanwhile holds the window's input.
  [ "$(windows "^$TITLE_MAIN\$" | grep -c . || true)" -le 1 ] || what="$what: a box of the program is open"
  story "$what"
  die "$what"
}
# expect_report WHAT PATTERN [PRESS...]: one copy (copy_once); the report it
# put on the clipboard must match the glob PATTERN, or the test cannot go
# on. X events reach the program in the order they were sent, so the copy
# comes after every key typed before it.
expect_report() {
  local what=$1 pattern=$2 actual
  shift 2
  copy_once "$@"
  actual=$(clipboard_get)
  # shellcheck disable=SC2053
  [[ $actual == $pattern ]] || die "report $what:"$'\n'"$actual"
  ok "report $what"
}

# --- the window manager's view (under h x-session --openbox) --------------------------
# stacking: the managed windows from bottom to top, decimal ids, one line.
stacking() { h stacking; }
# above UPPER LOWER: UPPER is stacked above LOWER.
above() { h above "$1" "$2"; }
# new_window KNOWN...: the one managed window that is none of these, once
# there is one (10 s, scaled: a sanitizer build opens a dialog slowly).
new_window() { h new-window 10 "$@"; }
# frame WINDOW: "x y width height" with the frame the window manager drew.
frame() { h frame "$1"; }
# expect_frame_centred WHAT WINDOW: the frame comes to lie centred on the
# screen within two pixels.
frame_centred() {
  local dx dy
  read -r dx dy < <(h frame-offset "$1")
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
expect_frame_centred() {
  if eventually 5 frame_centred "$2"; then
    ok "$1: frame centred"
  else
    fail "$1: frame $(frame "$2" | awk '{print $3 "x" $4 " at " $1 "," $2}') is off centre by $(h frame-offset "$2")"
  fi
}

# --- a Windows program's windows, read through the probe ---------------------------
# windows_window_test: what a test of the Windows program's windows starts
# with: the session's program, probe, layouts and prefix are given, and
# every Windows program of the test, the probe too, runs in the users' locale.
windows_window_test() {
  : "${QUOTIENTLING_EXE:?}" "${QUOTIENTLING_PROBE_EXE:?}" "${LAYOUT_DIR:?}" "${WINEPREFIX:?}"
  export LANG=$LOCALE_USERS
  unset LC_ALL
}
# (in a wine session, with QUOTIENTLING_PROBE_EXE and LAYOUT_DIR: controls
# are named as in resources/*.ui; TITLE defaults to the main window's)
control_text() { h win text "$@"; }
control_handle() { h win handle "$@"; }
focus_handle() { h win focus "$@"; }
# The report lines as the hidden report control holds them, one a line.
report_lines() { control_text textRT; }
# win_click NAME [TITLE]: a real mouse click in the middle of a control.
win_click() { h win click "$@"; }
# x_window TITLE CLASS: the X window of the visible top-level window.
x_window() { h win xwindow "$1" "$2" || true; }
# key_to TITLE CLASS KEY...: gives the window the keyboard, then the keys.
key_to() { h win keys "$@"; }
type_grades() { type_text --window "$(x_window "$TITLE_MAIN" "$CLASS_MAIN")" "$1"; }
# toplevel TITLE CLASS: "VISIBLE ENABLED TOPMOST LEFT TOP WIDTH HEIGHT ICONIC"
# of a top-level window, shown or hidden.
toplevel() { h win toplevel "$1" "$2"; }
# message_box [MS]: the main window's message box, "CAPTION<TAB>TEXT<TAB>ICON<TAB>BUTTONS",
# waited for up to MS, or nothing.
message_box() { h win box "${1:-0}"; }
message_box_shown() { [ -n "$(message_box)" ]; }
message_box_gone() { [ -z "$(message_box)" ]; }
message_box_is() { [ "$(message_box)" == "$1" ]; }
# box TEXT: a box of the main window with that text, as message_box reads it.
box() { printf '%s\t%s\t%s\t%s' "$TITLE_MAIN" "$1" "$BOX_ICON" "$BOX_BUTTONS"; }
# check_message_box WHAT EXPECTED [MS]: the box, waited for up to MS, read
# once it is painted: its icon is read off the screen, and a program under
# emulation paints it well after the box has its text.
check_message_box() {
  message_box "${3:-0}" >/dev/null
  eventually 10 message_box_is "$2" || true
  check "$1" "$2" "$(message_box)"
}
close_message_box() {
  local window
  window=$(h win box-window) || return 0
  keys --window "$window" Return
  eventually 10 message_box_gone
}
