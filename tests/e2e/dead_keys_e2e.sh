#!/usr/bin/env bash
# End to end with a German keyboard layout: dead keys and the characters
# they compose (^ Space, ^ 2 = ², ^ 1 = ¹, ´ e = é, ^ ^, ´ Space) never get
# into the grade text, and bring no error box; the grades around them count.
# Usage: dead_keys_e2e.sh PROGRAM   (on an X display with the German layout:
# tests/harness/h x-session --keyboard de)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

start_program "$program"
window=$program_window
show_details

# Error boxes: windows of the program's title besides its main window.
boxes() { windows "^$TITLE_MAIN\$" | grep -cvx "$window" || true; }
screenshot() { [ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"; }

# The start text is selected: the first grade replaces it.
type_text --window "$window" '12'
two_grades=$'*Note1 : 1\nNote2 : 1\nNote3 : 0\n*Gesamtzahl   : 2\n*'
while read -r sequence; do
  # shellcheck disable=SC2086
  keys $sequence
  # The copy comes after the keys: once its report is there, the program
  # has handled them, and an error box they brought would be showing.
  expect_report "after $sequence: the grades unchanged" "$two_grades"
  [ "$(boxes)" -eq 0 ] || { screenshot; die "an error box after $sequence"; }
  ok "no error box after $sequence"
done <<'EOF_KEYS'
dead_circumflex space
dead_circumflex 2
dead_circumflex 1
dead_acute e
dead_circumflex dead_circumflex
dead_acute space
EOF_KEYS
keys 3
screenshot

expect_report "after the dead keys" \
  "$REPORT_HEADING"$'\n\nNote1 : 1\nNote2 : 1\nNote3 : 1\nNote4 : 0\nNote5 : 0\nNote6 : 0\n\nGesamtzahl   : 3\nQuotientling : 2,00'
check "no error box after the dead keys" 0 "$(boxes)"
