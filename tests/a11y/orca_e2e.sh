#!/usr/bin/env bash
# What Orca, the screen reader, says about the program: the program driven
# with real keys under Xvfb, Orca's words read back from its debug file, where
# it writes every phrase it speaks as SPEECH OUTPUT: '...'.
# Usage: orca_e2e.sh PROGRAM   (on a display with a window manager, in a
#        D-Bus session: tests/harness/h x-session --openbox -- dbus-run-session -- ...)
source "$(dirname "$0")/../harness/harness.sh"
program=$1

# The accessibility bus and Orca, ended when the test ends.
pids=()
start() { "$@" >>"$scratch/background.log" 2>&1 & pids+=($!); }
end_started() { local pid; for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
on_exit end_started

# Orca and the program keep their settings in here.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# German as the users have it. Orca takes its own words (the roles, "Druckknopf")
# from the C library's locale, which must be generated for that.
export LANG=$LOCALE_USERS LANGUAGE=de
unset LC_ALL LC_MESSAGES LC_NUMERIC
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' ||
  die "the locale $LOCALE_USERS is not generated (scripts/install-deps.sh test does that)"
debug=$scratch/orca.debug

# Every phrase Orca has spoken so far, one a line.
spoken() {
  [ -f "$debug" ] || return 0
  sed -E -n "s/\r\$//; s/.*SPEECH OUTPUT: '(.*)'( ?\{[^}]*\}| ?\[[^]]*\])?\$/\1/p" "$debug"
}
# A failure is read beside all that Orca said, and what it and the bus wrote.
orca_story() {
  [ "$failed" -gt 0 ] || return 0
  echo "Orca said:" >&2
  spoken | sed 's/^/  | /' >&2
  echo "Their output:" >&2
  sed 's/^/  | /' "$scratch/background.log" >&2
}
on_exit orca_story

# Phrases are looked for only among those spoken after the last mark, so
# that each step is checked by what it made Orca say.
mark() { marked=$(spoken | wc -l); }
said() { spoken | tail -n +$((marked + 1)) | grep -xF -- "$1" >/dev/null; }
said_like() { spoken | tail -n +$((marked + 1)) | grep -x -- "$1" >/dev/null; }
# Waits up to 15 seconds for each phrase (or $patience seconds); Orca takes
# its time on two busy cores. The test cannot go on without it.
expect() {
  local phrase
  for phrase in "$@"; do
    need "${patience:-15}" "Orca said '$phrase'" said "$phrase"
  done
}
expect_like() { need 15 "Orca said something like '$1'" said_like "$1"; }
# Keys go to the active window; Orca hears them first.
key() { keys --delay 150 "$@"; }

# The accessibility bus, then Orca (the window manager that activates the
# windows is the session's).
row "Orca starts"
start /usr/libexec/at-spi-bus-launcher --launch-immediately
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
need 10 "the accessibility bus" bus_ready
# Orca refuses to start beside another Orca of the same user, such as that
# of another test run on the machine: it waits for that one to end.
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
eventually 300 no_other_orca || true
# Orca writes each phrase to its debug file before it hands it to
# speech-dispatcher, so nothing depends on a voice or a sound device.
marked=0
# Orca buffers its debug file unless it is a terminal: it writes to one
# that script(1) copies into the file as it goes.
start script -q -f -e -c "orca -u '$HOME/orca' --debug-file /dev/tty" "$debug"
# Orca's start loads much Python: a minute at most.
patience=60 expect "Bildschirmleser an."

# The main window: focus in the grade input, its name and hint spoken, and
# its text read whole.
row "the main window as it opens"
mark
start_program --seconds 20 --locale "$LOCALE_USERS" --env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
expect "Quotientling Rahmen." "Eingabe Text." "hier die Zahlen eingeben ausgewählt." "Eingabe der Zahlen von 1 bis 6."

# Flat review of the compact window (Keypad -, then Keypad 9 for each next
# line): the result display has no result yet, and nothing of the hidden
# details is there to be read.
row "flat review of the compact window"
mark
key KP_Subtract
expect "Die Übersicht betreten."
keys --delay 400 KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up
expect_like ".*Quotientling: noch kein Ergebnis.*"
mark
key KP_Subtract
expect "Die Übersicht wird verlassen."
check "review reads only what is on the screen" "" \
  "$(spoken | grep -E 'Note [1-6]|Gesamtzahl|Zwischenablage|Details drucken|Punkt' || true)"

# Typing: each digit echoed, then the new result, the focus staying put.
row "typing grades"
mark
type_text --delay 250 '122'
expect "Benachrichtigung Quotientling 1,66."

# Back into the grade input from the rounding switch: the grades are read
# whole, not "12".
row "back into the grade input"
mark
key Tab
expect "Dezimalstellen Panel." "runden Kontrollkästchen nicht ausgewählt." "Ergebnis wird nicht gerundet."
mark
key shift+Tab
expect "Eingabe Text." "122 ausgewählt."

# The rounding switch: once switched on the focus goes back to the grade
# input and the rounded result is spoken.
row "the rounding switch"
mark
key Tab
expect "runden Kontrollkästchen nicht ausgewählt."
mark
key space
expect "Eingabe Text." "Benachrichtigung Quotientling 1,67."

# On through the window to the decimals box, named; a decimal more.
row "the decimals box"
mark
key Tab Tab
expect "Beenden Druckknopf."
mark
key Tab
expect "Dezimalstellen Bearbeitbares Auswahlfeld." "Anzahl der Stellen nach dem Komma."
mark
key Down
expect "Benachrichtigung Quotientling 1,667."

# An error box is read as a message box: its title, role and text, then OK.
row "an error box"
mark
key Tab Tab Tab
expect "Anzahl der Stellen nach dem Komma."
mark
key BackSpace
expect_like "Alarm Quotientling\..*"
expect "'' ist kein gültiger Integerwert." "OK Druckknopf."
mark
key Return
expect "Quotientling Rahmen."

# The details by their key, said without the focus moving; flat review then
# reads the displays line by line, each with its caption.
row "the details and their flat review"
mark
key ctrl+d
expect "Benachrichtigung Details angezeigt."
mark
key KP_Subtract
expect "Die Übersicht betreten."
mark
keys --delay 400 KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up
# The captions "1:" to "6:" are not read on their own: each count says its own.
expect "Note 1: 1 Note 4: 0" "Note 2: 2 Note 5: 0" "Note 3: 0 Note 6: 0" "Quotientling: 1,667"
expect_like "Gesamtzahl: 3.*"
mark
key KP_Subtract
expect "Die Übersicht wird verlassen."

# Copying by its key, said; the details closed again by theirs.
row "copying and hiding the details by their keys"
mark
key ctrl+shift+c
expect "Benachrichtigung In die Zwischenablage kopiert."
mark
key ctrl+d
expect "Benachrichtigung Details ausgeblendet."

# Four decimals, typed into the decimals box, which the error box left
# empty.
row "decimals typed into the decimals box"
mark
key Tab Tab Tab
expect "Dezimalstellen Bearbeitbares Auswahlfeld."
mark
key 4
expect "Benachrichtigung Quotientling 1,6667."

# The info window by its key: it appears without the keyboard and says what
# it is; the next digit still goes into the grades, replacing them, since
# the decimals' change left them all selected.
row "the info window"
mark
key F1
expect "Benachrichtigung Info: Vielen Dank, dass Sie dieses Programm testen und nutzen."
wait_window "^$TITLE_INFO\$" 20 "the info window did not appear" >/dev/null || die "the info window did not appear"
# The decimals box left the grades selected: the 3 replaces them.
mark
type_text --delay 250 '3'
expect "Benachrichtigung Quotientling 3,0000."
# The user goes there as a user does: Alt+Tab. A dialog by its title, the
# note named, then OK.
mark
key alt+Tab
expect_like "Info Dialog.*"
expect "Hinweis Text."
mark
key Tab
expect "OK Druckknopf."

# The group boxes' captions have a space either side in the layout; no group
# is ever named with them (" Eingabe  Panel.").
row "what Orca said throughout"
check "no group named with the spaces around its caption" "" "$(spoken | grep -ix -- ' .*  panel\.' || true)"
# Orca spoke German throughout, the words of its roles included.
check "Orca spoke German" "" \
  "$(spoken | grep -E '(push button|check box|notification|frame|dialog|alert|panel|text)\.?$' || true)"

# The user closes the program while Orca and its bus still run.
stop_program
