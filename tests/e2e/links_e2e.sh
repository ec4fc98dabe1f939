#!/usr/bin/env bash
# End to end: the links of the info window go to the desktop's opener
# (xdg-open, here a stand-in first on PATH) as one argument each, and an
# opener that fails brings the error box.
# Usage: links_e2e.sh PROGRAM WEB_ADDRESS MAIL_ADDRESS   (on an X display:
# tests/harness/h x-session; the addresses the program was built with)
source "$(dirname "$0")/../harness/harness.sh"
program=$1
web="http://$2"
mail="mailto:$3?subject=$MAIL_SUBJECT"

# The stand-in records what it is asked to open and ends with $STATUS.
mkdir "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$scratch/asked"
exit "\$STATUS"
SCRIPT
chmod +x "$scratch/bin/xdg-open"

count() { windows "$1" | grep -c . || true; }
asked() { [ "$(wc -l <"$scratch/asked")" -ge 2 ]; }

# opener ending with STATUS | error boxes each click brings
while IFS='|' read -r status boxes <&3; do
  : >"$scratch/asked"
  start_program --env "PATH=$scratch/bin:$PATH" --env "STATUS=$status" "$program"
  click_at "$AT_INFO_BUTTON"
  info=$(wait_window "^$TITLE_INFO\$" 10 "the info window did not appear") || die "the info window did not appear"
  for link in "$AT_WEB_LINK" "$AT_MAIL_LINK"; do
    click_at "$link" "$info"
    if [ "$boxes" -gt 0 ]; then
      eventually 5 test "$(count "^$TITLE_MAIN\$")" -ge 2 ||
        die "opener ending with $status: no error box after a click on a link"
      [ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"
      keys Return
      eventually 5 test "$(count "^$TITLE_MAIN\$")" -eq 1 || true
    fi
  done
  eventually 5 asked || true
  sleep 0.5   # a box would come within this
  check "opener ending with $status: no error box too many" 1 "$(count "^$TITLE_MAIN\$")"
  check "opener ending with $status was asked" "$(printf '%s\n' "$web" "$mail" | sort)" "$(sort "$scratch/asked")"
  stop_program
done 3<<'EOF_CASES'
0|0
3|1
EOF_CASES
