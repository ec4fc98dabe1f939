#!/usr/bin/env bash
# Copying the details report from the Windows program, read back from the X
# clipboard that wine hands it to: the text, its rich form, the focus, and a
# clipboard that another program holds.
source "$(dirname "$0")/../harness/harness.sh"
windows_window_test
work=$scratch

clipboard_is() { [ "$(clipboard_get)" == "$1" ]; }
# Another text than this, and not none: read while wine takes the X
# clipboard over, it can be empty.
clipboard_changed_from() {
  local text
  text=$(clipboard_get)
  [ -n "$text" ] && [ "$text" != "$1" ]
}
# What the clipboard holds before a press of the copy button, so that only
# that press can put the report there.
before_copying='vor dem Kopieren'
# The details report of the grades 1, 2, 2 as its eleven lines, not rounded.
report_122='Details der Quotientlingsberechnung

Note1 : 1
Note2 : 2
Note3 : 0
Note4 : 0
Note5 : 0
Note6 : 0

Gesamtzahl   : 3
Quotientling : 1,66'
# grade_typed DIGIT: typed into the main window, and shown there. X input
# reaches the program in order, so once it shows, the program has handled
# every click and key before it too.
grade_shown() { [[ $(control_text Edit1) == *"$1" ]]; }
grade_typed() {
  type_grades "$1"
  eventually 10 grade_shown "$1"
}

# The lines an RTF reader gets back: the paragraphs after the font setting,
# with the escapes undone.
rtf_lines() {
  python3 -c '
import re, sys
rtf = sys.stdin.read()
body = rtf[rtf.index("\\fs22 ") + 6:rtf.rindex("}")]
def char(m):
    code = int(m.group(1))
    return chr(code + 65536 if code < 0 else code)
for line in body.split("\\par\r\n"):
    line = re.sub(r"\\u(-?\d+)\?", char, line)
    line = line.replace("\\tab ", "\t")
    print(re.sub(r"\\([\\{}])", r"\1", line))'
}

start_program "$QUOTIENTLING_EXE"
type_grades 122
need 10 "the grades typed" test "$(control_text gesamtLB)" == 3
edit1=$(control_handle Edit1)

win_click detailsBtn
clipboard_set "$before_copying"
win_click kopierenBtn
eventually 10 clipboard_changed_from "$before_copying" || true
check "the report as plain text, one line each" "$report_122" "$(clipboard_get)"
check "the keyboard stays in the grade input" "$edit1" "$(focus_handle)"
check "a rich form is offered" "text/rtf" "$(clipboard_get TARGETS | grep -x text/rtf)"
rtf=$(clipboard_get text/rtf)
check "the rich form is in Arial 11 pt" "Arial 22" \
  "$(grep -o 'Arial' <<<"$rtf" | head -1) $(grep -o '\\fs[0-9][0-9]*' <<<"$rtf" | head -1 | tr -d '\\fs')"
check "the rich form holds the same lines" "$report_122" "$(rtf_lines <<<"$rtf")"

# Another program holds the clipboard open: the user is told, and what was
# on the clipboard stays.
setsid timeout 60 wine "$QUOTIENTLING_PROBE_EXE" hold-clipboard 15000 >"$work/hold.log" 2>&1 </dev/null &
holder=$!
need 20 "a program holding the clipboard" grep -q held "$work/hold.log"
type_grades 3
win_click kopierenBtn
eventually 10 message_box_shown || true
check_message_box "a held clipboard is reported" \
  "$(box "$BOX_REPORT_NOT_COPIED")"
close_message_box
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
grade_typed 4 || true
check "the clipboard keeps what it had, once a grade typed after the box shows" "$report_122" "$(clipboard_get)"
close_by_keys
