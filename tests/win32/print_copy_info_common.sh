# Steps shared by the end-to-end tests of printing, copying and the info
# window of the Windows program; sourced by print_e2e.sh, clipboard_e2e.sh and
# infobox_e2e.sh, which run inside a wine session (scripts/wine-prefix.sh run).
#
# Needs QUOTIENTLING_EXE, PROBE_EXE and LAYOUT_DIR (the generated layout
# headers, for the control IDs). SCREENSHOT_DIR, when set, receives the
# pictures the tests take for the documentation.
set -euo pipefail
: "${QUOTIENTLING_EXE:?}" "${PROBE_EXE:?}" "${LAYOUT_DIR:?}" "${DISPLAY:?}" "${WINEPREFIX:?}"

work=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-e2e.XXXXXX")
program_pid=
passed=0
failed=0

finish() {
  local status=$?
  stop_program
  # A test's own helpers (a window manager, say) end here too.
  if [ -n "${extra_cleanup:-}" ]; then $extra_cleanup; fi
  rm -rf "$work"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] && [ "$status" -eq 0 ]
}
trap finish EXIT

# The program and every Windows program of the test run with one locale:
# wine programs that start close together with different ones can leave
# each other with the wrong one.
export LANG=de_DE.UTF-8
unset LC_ALL

probe() { timeout $((60 * ${QUOTIENTLING_WAIT_SCALE:-1})) wine "$PROBE_EXE" "$@" | tr -d '\r'; }

# control_id LAYOUT NAME: the window ID that the layout generated from
# resources/LAYOUT.ui gives a control.
control_id() { sed -n "s/.*IDC_$2 = \([0-9]*\);.*/\1/p" "$LAYOUT_DIR/$1_layout.h"; }

check() {  # NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3" >&2
  fi
}

# A 32-bit program runs through qemu-i386 (the test sets the scale): each
# wait is that many times as long, so a slow reply is not taken for a wrong
# one. The waits check what the program does, never how fast.
wait_scale=${QUOTIENTLING_WAIT_SCALE:-1}

# eventually SECONDS COMMAND...: runs COMMAND until it succeeds or time is up.
eventually() {
  local limit=$(($(date +%s) + $1 * wait_scale))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$limit" ] || return 1
    sleep 0.2
  done
}

# need SECONDS WHAT COMMAND...: like eventually, but the test cannot go on
# without it.
need() {
  local seconds=$1 what=$2
  shift 2
  eventually "$seconds" "$@" && return 0
  failed=$((failed + 1))
  echo "FAIL $what: not within $((seconds * wait_scale)) s" >&2
  exit 1
}

start_program() {
  setsid wine "$QUOTIENTLING_EXE" >"$work/program.log" 2>&1 </dev/null &
  program_pid=$!
  # A 32-bit program under emulation took two minutes and more to start on a
  # busy machine.
  timeout 300 wine "$PROBE_EXE" wait Quotientling 240000 >/dev/null
}

stop_program() {
  [ -n "$program_pid" ] || return 0
  probe close Quotientling >/dev/null 2>&1 || true
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

# click TITLE LAYOUT NAME: a real mouse click in the middle of a control.
click() {
  local xy
  xy=$(probe centre "$1" "$(control_id "$2" "$3")" | cut -f2,3 | tr '\t' ' ')
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 1
}

# The X window of the visible top-level window TITLE of class CLASS.
x_window() { probe windows | awk -F'\t' -v c="$2" -v t="$1" '$5 == c && $6 == t { print $3; exit }'; }

# key_to TITLE CLASS KEY...: gives the window the keyboard, then the keys.
key_to() {
  local window
  window=$(x_window "$1" "$2")
  [ -n "$window" ] || { echo "no window $1 ($2) for keys" >&2; return 1; }
  xdotool windowfocus --sync "$window" key --delay 50 "${@:3}"
}

type_grades() {
  xdotool windowfocus --sync "$(x_window Quotientling TForm1)" type --delay 50 "$1"
}

# The text of a control of the main window, as WM_GETTEXT reads it (probe
# escapes: \r \n \t \\).
control_text() {
  probe state Quotientling | awk -F'\t' -v id="$(control_id Unit1 "$1")" '$1 == "control" && $2 == id { print $13 }'
}
control_handle() {
  probe state Quotientling | awk -F'\t' -v id="$(control_id Unit1 "$1")" '$1 == "control" && $2 == id { print $3 }'
}
focus_handle() { probe state Quotientling | awk -F'\t' '$1 == "focus" { print $2 }'; }

# The report lines as the hidden report control holds them, one a line.
report_lines() { control_text textRT | sed 's/\\r\\n/\n/g'; }

# The message box of the program: "CAPTION<TAB>TEXT<TAB>ICON<TAB>BUTTONS", or
# nothing.
message_box() { probe msgbox Quotientling "${1:-0}" | awk -F'\t' '$1 == "msgbox" { print $4 "\t" $5 "\t" $6 "\t" $7; exit }'; }
message_box_shown() { [ -n "$(message_box)" ]; }
message_box_gone() { [ -z "$(message_box)" ]; }
message_box_is() { [ "$(message_box)" == "$1" ]; }
# check_message_box NAME EXPECTED [MS]: the box, waited for up to MS, read
# once it is painted: its icon is read off the screen, and a program under
# emulation paints it well after the box has its text.
check_message_box() {
  message_box "${3:-0}" >/dev/null
  eventually 10 message_box_is "$2" || true
  check "$1" "$2" "$(message_box)"
}
close_message_box() {
  local window
  window=$(probe msgbox Quotientling | awk -F'\t' '$1 == "msgbox" { print $3; exit }')
  xdotool windowfocus --sync "$window" key Return
  eventually 10 message_box_gone
}

# toplevel TITLE CLASS: "VISIBLE ENABLED TOPMOST LEFT TOP WIDTH HEIGHT" of a
# top-level window, shown or hidden.
toplevel() { probe toplevel "$1" | awk -F'\t' -v c="$2" '$3 == c { print $4, $5, $6, $7, $8, $9, $10; exit }'; }
