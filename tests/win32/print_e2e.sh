#!/usr/bin/env bash
# Printing from the Windows program into the private CUPS scheduler's PDF
# printer (tests/print/private-cups.sh), read back word for word from the PDF:
# the report lines, the job title, the pages, the margins; the print dialog's
# place, cancelling it, and the info window giving way to it. With
# --no-printer, against a scheduler without any printer: the user is told.
source "$(dirname "$0")/../harness/harness.sh"
windows_window_test
work=$scratch
: "${QUOTIENTLING_PDF_OUT:?run through tests/print/private-cups.sh}" "${PRINT_REPORT_CHECK_EXE:?}"

pdfs() { find "$QUOTIENTLING_PDF_OUT" -maxdepth 1 -name '*.pdf' -size +0 | sort; }
pdf_count_is() { [ "$(pdfs | wc -l)" -eq "$1" ]; }
# A PDF is whole once cups-pdf has closed it: pdfinfo reads it.
newest_pdf() { ls -t "$QUOTIENTLING_PDF_OUT"/*.pdf | head -1; }
pdf_readable() { pdfinfo "$(newest_pdf)" >/dev/null 2>&1; }
pdf_field() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }
# The words of each line, one blank between them: pdftotext keeps the words
# and their lines, not the widths of the blanks.
words() { tr -d '\f' | awk 'NF { $1 = $1; print }'; }
# xMin and yMin, in points, of the first word on each page.
first_words() {
  pdftotext -bbox "$1" - | awk -F'"' '/<page / { page = 1 } /<word / && page { print $2, $4; page = 0 }'
}
# Within a point or so of a margin: the text cell's top and the first glyph's
# box differ by the font's internal leading.
near() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }' && echo yes || echo "no ($1)"; }

# Wine names its dialogs in the language the prefix was made with.
dialog_title() { probe windows | awk -F'\t' '$5 == "#32770" && ($6 == "Drucken" || $6 == "Print") { print $6; exit }'; }
dialog() { toplevel "$(dialog_title)" '#32770'; }
dialog_shown() { [ "$(dialog | cut -d' ' -f1)" == 1 ]; }
dialog_gone() { [ "$(dialog | cut -d' ' -f1)" != 1 ]; }
info() { toplevel "$TITLE_INFO" "$CLASS_INFO"; }
# The scheduler has no job that is not done: each job it took is a PDF by now.
queue_settled() { [ -z "$(lpstat -o)" ]; }
# grade_typed DIGIT: typed into the main window, and shown there. X input
# reaches the program in order, so once it shows, the program has handled
# every click and key before it too.
grade_shown() { [[ $(control_text Edit1) == *"$1" ]]; }
grade_typed() {
  type_grades "$1"
  eventually 10 grade_shown "$1"
}
# no_second_dialog WHAT DIGIT: the press whose dialog just closed gave that
# one only: none is up once a grade typed after it shows (a dialog would
# take the keys).
no_second_dialog() {
  grade_typed "$2" || true
  check "$1: no second dialog, once a grade typed after it shows" no "$(dialog_shown && echo yes || echo no)"
}

# The details report of the grades 1, 2, 2 and of 1, 2, as the page shows
# them: the heading, the six tallies, the count and the result, not rounded.
report_122='Details der Quotientlingsberechnung
Note1 : 1
Note2 : 2
Note3 : 0
Note4 : 0
Note5 : 0
Note6 : 0
Gesamtzahl : 3
Quotientling : 1,66'
report_12='Details der Quotientlingsberechnung
Note1 : 1
Note2 : 1
Note3 : 0
Note4 : 0
Note5 : 0
Note6 : 0
Gesamtzahl : 2
Quotientling : 1,50'

if [ "${1:-}" == "--no-printer" ]; then
  start_program "$QUOTIENTLING_EXE"
  win_click detailsBtn
  win_click druckBtn
  need 10 "a box for the missing printer" message_box_shown
  check_message_box "no default printer is reported" \
    "$(box "$BOX_NO_DEFAULT_PRINTER")"
  close_message_box
  grade_typed 1 || true
  check "no print dialog, once a grade typed after the box shows" "no" "$(dialog_shown && echo yes || echo no)"
  close_by_keys
  exit 0
fi

# A second printer to choose in the dialog; wine reads the scheduler's
# printers when a program starts.
second=QuotientlingZweitdrucker
lpadmin -p "$second" -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null
# The dialog's longest text is where its printer is: "CUPS:<name>".
dialog_record() { probe msgbox "$TITLE_MAIN" | awk -F'\t' '$1 == "msgbox" { print; exit }'; }
dialog_printer() { dialog_record | cut -f5; }
dialog_printer_is() { [ "$(dialog_printer)" == "CUPS:$1" ]; }

start_program "$QUOTIENTLING_EXE"
type_grades 122
need 10 "the grades typed" test "$(control_text gesamtLB)" == 3
win_click detailsBtn
# The info window out of the way, to see it give way to the dialog.
win_click SpeedButton1
need 10 "the info window" test "$(info | cut -d' ' -f1)" == 1
probe move "$TITLE_INFO" 10 10

win_click druckBtn
need 20 "the print dialog" dialog_shown
read -r _ _ _ left top width height _ < <(dialog)
read -r screen_width screen_height < <(probe screen | cut -f2,3 | tr '\t' ' ')
third=$((screen_height / 3))
[ $((screen_height - height)) -lt "$third" ] && third=$((screen_height - height))
check "the dialog is centred and one third down" "$(((screen_width - width) / 2)) $third" "$left $top"
check "the info window gives way to the dialog" "0 0" "$(info | cut -d' ' -f2,3)"
check "the dialog is modal to the main window" "0" "$(toplevel "$TITLE_MAIN" "$CLASS_MAIN" | cut -d' ' -f2)"
buttons=$(dialog_record | cut -f7 | tr '|' '\n')
check "the printer's properties offered" yes "$(grep -qiE 'properties|eigenschaften' <<<"$buttons" && echo yes || echo "no: $buttons")"
check "no printing to a file offered" "" "$(grep -iE 'file|datei' <<<"$buttons")"
check "the system's default printer to start with" "CUPS:QuotientlingPDF" "$(dialog_printer)"
# "ENABLED VISIBLE" of the dialog's button with a caption of these.
item() { probe items "$(dialog_title)" | awk -F'\t' -v re="$1" '$2 == "Button" && $5 ~ re { print $3, $4; exit }'; }
# Wine words them "&Alles" and "Aus&wahl" where the German C library locale
# is generated, which the test set-up does.
check "the whole report, always" "1 1" "$(item '^&(All|Alle|Alles)$')"
check "no page range" "0" "$(item '^(Pa&ges|Seiten|&Seiten)' | cut -d' ' -f1)"
check "no selection" "0" "$(item '(&Selection|Markierung|Aus&wahl)' | cut -d' ' -f1)"
# Of the text fields only the number of copies takes input.
check "copies, and no page numbers" "1" \
  "$(probe items "$(dialog_title)" | awk -F'\t' '$2 == "Edit" && $3 == 1 && $4 == 1' | wc -l)"
key_to "$(dialog_title)" '#32770' Return
need 10 "the dialog closed" dialog_gone
no_second_dialog "the first press" 1
need 60 "the printed PDF" pdf_count_is 1
need 30 "a whole PDF" pdf_readable
pdf=$(newest_pdf)
check "the job's title" "$JOB_NAME" "$(pdf_field "$pdf" Title)"
check "a short report is one page" "1" "$(pdf_field "$pdf" Pages)"
check "the report's nine lines word for word" "$report_122" "$(pdftotext -layout "$pdf" - | words)"
read -r x y < <(first_words "$pdf")
check "left margin 1 inch (72 pt)" yes "$(near "$x" 71.5 73.5)"
check "top margin 1.5 inches (108 pt)" yes "$(near "$y" 108 111.5)"
need 10 "the info window on top again" test "$(info | cut -d' ' -f2,3)" == "1 1"
if [ -n "${SCREENSHOT_DIR:-}" ]; then
  pdftoppm -png -r 50 -f 1 -l 1 -singlefile "$pdf" "$SCREENSHOT_DIR/windows-printed-page"
fi

# Another printer chosen in the dialog prints the report and stays the
# current printer.
win_click druckBtn
need 20 "the print dialog again" dialog_shown
key_to "$(dialog_title)" '#32770' Down
need 10 "the second printer chosen" dialog_printer_is "$second"
key_to "$(dialog_title)" '#32770' Return
need 10 "the dialog closed" dialog_gone
no_second_dialog "the press for the second printer" 2
need 60 "the PDF from the second printer" pdf_count_is 2
win_click druckBtn
need 20 "the print dialog once more" dialog_shown
check "the chosen printer stays the current one" "CUPS:$second" "$(dialog_printer)"

# Cancelling the dialog prints nothing and says nothing: no box by the time
# the next press has its dialog (a box would hold the window), and no job
# once the program has ended and the scheduler has done every job it took.
key_to "$(dialog_title)" '#32770' Escape
need 10 "the dialog closed" dialog_gone
no_second_dialog "the cancelled press" 3

# The chosen printer taken off the system's list: the same press opens the
# dialog, on the default printer, with nothing to report.
reg delete "HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\$second" /f >/dev/null
win_click druckBtn
need 20 "the print dialog after the printer went" dialog_shown
# (The print dialog is a box of the program too, captioned "Drucken".)
check "no box for the cancelled dialog, nor for the printer that is gone" "" \
  "$(message_box | awk -F'\t' -v t="$TITLE_MAIN" '$1 == t')"
check "back to the default printer" "CUPS:QuotientlingPDF" "$(dialog_printer)"
key_to "$(dialog_title)" '#32770' Escape
need 10 "the dialog closed" dialog_gone
close_by_keys
need 30 "the scheduler's queue settled" queue_settled
check "cancelled: no job" "2" "$(pdfs | wc -l)"

# A long report goes over several pages, each from the top margin.
status=0
wine_run 60 "$PRINT_REPORT_CHECK_EXE" 120 || status=$?
check "the long report handed over" 0 "$status"
need 60 "the long PDF" pdf_count_is 3
need 30 "a whole long PDF" pdf_readable
long=$(newest_pdf)
pages=$(pdf_field "$long" Pages)
check "a long report has several pages" yes "$( [ "$pages" -ge 2 ] && echo yes || echo "no ($pages)")"
check "every line in order" "$(seq -f 'Zeile %g' 1 120)" "$(pdftotext -layout "$long" - | words)"
check "every page starts at the margins" "$(first_words "$long" | head -1 | sed 's/.*/&\n/' | head -1)" \
  "$(first_words "$long" | sort -u)"

# The scheduler behind the spooler stops answering once the dialog is
# accepted: the window goes on working out the grades, a second press is
# turned away, and the job goes out once the scheduler answers again.
cupsd=${QUOTIENTLING_CUPSD_PID:?}
resume_scheduler() { kill -CONT "$cupsd" 2>/dev/null || true; }
on_exit resume_scheduler
printed=$(pdfs | wc -l)
start_program "$QUOTIENTLING_EXE"
type_grades 12
win_click detailsBtn
win_click druckBtn
need 20 "the print dialog" dialog_shown
kill -STOP "$cupsd"
key_to "$(dialog_title)" '#32770' Return
need 10 "the dialog closed" dialog_gone
type_grades 55
worked_out() { [ "$(control_text Edit1) $(control_text gesamtLB) $(control_text fuenfLB)" == "1255 4 2" ]; }
check "typing is worked out while the job waits" yes "$(eventually 10 worked_out && echo yes || echo no)"
win_click druckBtn
check "a second press is turned away" "$(box "$BOX_PRINTING_IN_PROGRESS")" "$(message_box 10000)"
if [ -n "${SCREENSHOT_DIR:-}" ]; then
  import -window root "$SCREENSHOT_DIR/windows-printing-in-progress.png"
fi
close_message_box
grade_typed 6 || true
check "no print dialog for it, once a grade typed after the box shows" "no" \
  "$(dialog_shown && echo yes || echo no)"
resume_scheduler
need 60 "the job once the scheduler answers" pdf_count_is $((printed + 1))
need 30 "a whole PDF" pdf_readable
check "the job is the report as it was when the dialog was accepted" \
  "$report_12" "$(pdftotext -layout "$(newest_pdf)" - | words)"
# The job told the window of its end before the scheduler made the PDF, so
# a box for it would be up before this press, and hold the window.
win_click druckBtn
need 20 "the print dialog once the job is out" dialog_shown
check "it went out without a word" "" "$(message_box | awk -F'\t' -v t="$TITLE_MAIN" '$1 == t')"
key_to "$(dialog_title)" '#32770' Escape
need 10 "the dialog closed" dialog_gone

# Closing while the scheduler keeps silent ends the program after a short
# wait for the job, never hanging on it.
win_click druckBtn
need 20 "the print dialog" dialog_shown
kill -STOP "$cupsd"
key_to "$(dialog_title)" '#32770' Return
need 10 "the dialog closed" dialog_gone
close_by_keys 15
resume_scheduler

# A scheduler gone for good once the dialog is accepted: the job's failure is
# told on the window's thread. Last, for it ends the test's scheduler.
start_program "$QUOTIENTLING_EXE"
type_grades 34
win_click detailsBtn
win_click druckBtn
need 20 "the print dialog" dialog_shown
kill -TERM "$cupsd"
scheduler_gone() { ! kill -0 "$cupsd" 2>/dev/null; }
need 10 "the scheduler ended" scheduler_gone
key_to "$(dialog_title)" '#32770' Return
need 10 "the dialog closed" dialog_gone
check_message_box "the lost job is reported" \
  "$(box "$BOX_REPORT_NOT_PRINTED")" \
  30000
close_message_box
type_grades 5
works_on() { [ "$(control_text Edit1) $(control_text gesamtLB)" == "345 3" ]; }
eventually 10 works_on || true
check "the window works on" "345 3" "$(control_text Edit1) $(control_text gesamtLB)"

# A program started once the scheduler has gone finds no default printer:
# wine then takes the scheduler's printers off its list, and its look-up of
# the default printer fails with "not found", never with another error.
close_by_keys
start_program "$QUOTIENTLING_EXE"
win_click detailsBtn
win_click druckBtn
need 10 "a box for the printer the scheduler took with it" message_box_shown
check_message_box "with the scheduler gone, no default printer" "$(box "$BOX_NO_DEFAULT_PRINTER")"
close_message_box
grade_typed 1 || true
check "no print dialog without the scheduler, once a grade typed after the box shows" "no" \
  "$(dialog_shown && echo yes || echo no)"
close_by_keys
