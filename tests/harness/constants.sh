# shellcheck shell=bash
# What the tests expect the programs to show, and where they click, written
# once: the shell tests source this file (through harness.sh) and the Python
# tests read it (harness/constants.py). Plain NAME='text' lines only, so that
# both can read it.

# The locale of the program's users.
LOCALE_USERS='de_DE.UTF-8'
TITLE_MAIN='Quotientling'
TITLE_INFO='Info'
CLASS_MAIN='TForm1'
CLASS_INFO='TAboutBox'
START_TEXT='hier die Zahlen eingeben'
# The big result before the first recalculation: 36 dots.
START_RESULT='....................................'
START_REPORT='Details der Quotientlingsberechnung:'
REPORT_HEADING='Details der Quotientlingsberechnung'
JOB_NAME='Quotientling-Details'
MAIL_SUBJECT='Ruhewacht'
# The window IDs of the grade tallies, grades 1 to 6, and the cleared value.
TALLIES='einsLB zweiLB dreiLB vierLB fuenfLB sechsLB'
CLEARED='0'

# Error boxes: the texts as the box shows them, with their full stop.
BOX_NOT_AN_INTEGER_H="'h' ist kein gültiger Integerwert."
BOX_NO_DEFAULT_PRINTER='Zur Zeit ist kein Standarddrucker gewählt.'
BOX_INVALID_PRINTER='Ausgewählter Drucker ist ungültig.'
BOX_PRINTING_IN_PROGRESS='Druckvorgang läuft.'
BOX_REPORT_NOT_PRINTED='Der Drucker hat den Auftrag nicht angenommen, die Details wurden nicht gedruckt.'
BOX_REPORT_NOT_COPIED='Die Zwischenablage ist belegt, die Details wurden nicht kopiert.'
# A Windows error box as the probe reads it: its icon and its one button.
BOX_ICON='hand'
BOX_BUTTONS='OK'

# The regional settings a locale gives on Windows (LocaleName, Locale, sDecimal).
REGIONAL_de_DE='de-DE 00000407 ,'
REGIONAL_C='en-US 00000409 .'

# The middle of the Linux main window's buttons, in its client area, from
# resources/Unit1.ui (its window has no frame of its own on a bare X
# server): "x y".
AT_INFO_BUTTON='339 79'
AT_DETAILS_BUTTON='290 31'
AT_CLOSE_BUTTON='332 31'
# The left end of the grade input (Edit1 at 5, 14 in the input group at 8, 8),
# which the info window in the middle of the main window leaves free.
AT_GRADE_INPUT='20 32'
# In the details group (8, 112): kopierenBtn at 304, 80 and druckBtn at
# 304, 104, each 23 x 22.
AT_COPY_BUTTON='323 203'
AT_PRINT_BUTTON='323 227'
# The info window's links, in its client area: Panel1 at 8, 8 holds the web
# link at 88, 128 and the mail link at 60, 144.
AT_WEB_LINK='116 142'
AT_MAIL_LINK='88 158'
# The info window's note (Panel1 at 8, 8; Memo1 at 112, 9, 161 x 99).
AT_NOTE='180 60'
