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
box_shown() { [ "$(count "^$TITLE_MAIN\$")" -ge 2 ]; }
main_alone() { [ "$(count "^$TITLE_MAIN\$")" -eq 1 ]; }
asked_for() { grep -qxF -- "$1" "$scratch/asked"; }
# The openers the program started have all ended (the program has their
# answers, or is about to take them).
no_opener_left() { [ -z "$(program_children)" ]; }

# opener ending with STATUS | error boxes each click brings
while IFS='|' read -r status boxes <&3; do
  : >"$scratch/asked"
  start_program --env "PATH=$scratch/bin:$PATH" --env "STATUS=$status" "$program"
  click_at "$AT_INFO_BUTTON"
  info=$(wait_window "^$TITLE_INFO\$" 10 "the info window did not appear") || die "the info window did not appear"
  for url in "$web" "$mail"; do
    [ "$url" == "$web" ] && link=$AT_WEB_LINK || link=$AT_MAIL_LINK
    # One click on each link, never repeated.
    click_at "$link" "$info"
    need 10 "opener ending with $status: asked for $url" asked_for "$url"
    need 10 "opener ending with $status: its opener for $url ended" no_opener_left
    if [ "$boxes" -gt 0 ]; then
      need 10 "opener ending with $status: an error box after the click on $url" box_shown
      [ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"
      keys Return
      need 10 "opener ending with $status: the error box closed on Return" main_alone
    fi
  done
  # Every opener has ended, and the copy by its key comes after the
  # program has taken their answers: a second box or a second opener for a
  # click would be there by the time its report is.
  need 10 "opener ending with $status: every opener ended" no_opener_left
  copy_once keys --window "$program_window" ctrl+shift+c
  check "opener ending with $status: no error box too many" 1 "$(count "^$TITLE_MAIN\$")"
  check "opener ending with $status: each link asked for exactly once" \
    "$(printf '%s\n' "$web" "$mail" | sort)" "$(sort "$scratch/asked")"
  stop_program
done 3<<'EOF_CASES'
0|0
3|1
EOF_CASES
