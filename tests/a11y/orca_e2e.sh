#!/usr/bin/env bash
# What Orca, the screen reader, says about the program: the program driven
# with real keys under Xvfb, Orca's words read back from its debug file, where
# it writes every phrase it speaks as SPEECH OUTPUT: '...'.
# Usage: orca_e2e.sh PROGRAM   (inside an X server and a D-Bus session, e.g.
#        xvfb-run -a dbus-run-session -- orca_e2e.sh PROGRAM)
set -euo pipefail
program=$1

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
start() { "$@" >>"$scratch/background.log" 2>&1 & pids+=($!); }

# Orca and the program keep their settings in here.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# German as the users have it. Orca takes its own words (the roles, "Druckknopf")
# from the C library's locale, which must be generated for that.
export LANG=de_DE.UTF-8 LANGUAGE=de
unset LC_ALL LC_MESSAGES LC_NUMERIC
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "FAIL: the locale de_DE.UTF-8 is not generated (scripts/install-deps.sh test does that)" >&2
  exit 1
fi
debug=$scratch/orca.debug

# Every phrase Orca has spoken so far, one a line.
spoken() {
  [ -f "$debug" ] || return 0
  sed -E -n "s/\r\$//; s/.*SPEECH OUTPUT: '(.*)'( ?\{[^}]*\}| ?\[[^]]*\])?\$/\1/p" "$debug"
}
fail() {
  echo "FAIL: $*" >&2
  echo "Orca said:" >&2
  spoken | sed 's/^/  | /' >&2
  echo "Their output:" >&2
  sed 's/^/  | /' "$scratch/background.log" >&2
  exit 1
}

# Phrases are looked for only among those spoken after the last mark, so
# that each step is checked by what it made Orca say.
mark() { marked=$(spoken | wc -l); }
said() { spoken | tail -n +$((marked + 1)) | grep -xF -- "$1" >/dev/null; }
said_like() { spoken | tail -n +$((marked + 1)) | grep -x -- "$1" >/dev/null; }
# Waits up to 15 seconds for each phrase (or $patience tenths of a second);
# Orca takes its time on two busy cores.
expect() {
  local phrase
  for phrase in "$@"; do
    for _ in $(seq $((${patience:-150} / 2))); do said "$phrase" && continue 2; sleep 0.2; done
    fail "Orca did not say '$phrase'"
  done
}
expect_like() {
  for _ in $(seq 75); do said_like "$1" && return 0; sleep 0.2; done
  fail "Orca said nothing like '$1'"
}
# Keys go to the active window; Orca hears them first.
key() { xdotool key --delay 150 "$@"; }

# The accessibility bus, a window manager to activate windows, then Orca.
start /usr/libexec/at-spi-bus-launcher --launch-immediately
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.2
done
start openbox
# Orca refuses to start beside another Orca of the same user, such as that
# of another test run on the machine: it waits for that one to end.
for _ in $(seq 600); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.5; done
# Orca writes each phrase to its debug file before it hands it to
# speech-dispatcher, so nothing depends on a voice or a sound device.
marked=0
# Orca buffers its debug file unless it is a terminal: it writes to one
# that script(1) copies into the file as it goes.
start script -q -f -e -c "orca -u '$HOME/orca' --debug-file /dev/tty" "$debug"
# Orca's start loads much Python: a minute at most.
patience=600 expect "Bildschirmleser an."

# The main window: focus in the grade input, its name and hint spoken, and
# its text read whole.
mark
start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quotientling$' | head -n 1) || true
[ -n "$window" ] || fail "the main window did not appear"
expect "Quotientling Rahmen." "Eingabe Text." "hier die Zahlen eingeben ausgewählt." "Eingabe der Zahlen von 1 bis 6."

# Flat review of the compact window (Keypad -, then Keypad 9 for each next
# line): the result display has no result yet, and nothing of the hidden
# details is there to be read.
mark
key KP_Subtract
expect "Die Übersicht betreten."
xdotool key --delay 400 KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up
expect_like ".*Quotientling: noch kein Ergebnis.*"
mark
key KP_Subtract
expect "Die Übersicht wird verlassen."
hidden=$(spoken | grep -E 'Note [1-6]|Gesamtzahl|Zwischenablage|Details drucken|Punkt' || true)
[ -z "$hidden" ] || fail "review read what is not on the screen: $hidden"

# Typing: each digit echoed, then the new result, the focus staying put.
mark
xdotool type --delay 250 '122'
expect "Benachrichtigung Quotientling 1,66."

# Back into the grade input from the rounding switch: the grades are read
# whole, not "12".
mark
key Tab
expect "Dezimalstellen Panel." "runden Kontrollkästchen nicht ausgewählt." "Ergebnis wird nicht gerundet."
mark
key shift+Tab
expect "Eingabe Text." "122 ausgewählt."

# The rounding switch: once switched on the focus goes back to the grade
# input and the rounded result is spoken.
mark
key Tab
expect "runden Kontrollkästchen nicht ausgewählt."
mark
key space
expect "Eingabe Text." "Benachrichtigung Quotientling 1,67."

# On through the window to the decimals box, named; a decimal more.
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
mark
key ctrl+d
expect "Benachrichtigung Details angezeigt."
mark
key KP_Subtract
expect "Die Übersicht betreten."
mark
xdotool key --delay 400 KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up
# The captions "1:" to "6:" are not read on their own: each count says its own.
expect "Note 1: 1 Note 4: 0" "Note 2: 2 Note 5: 0" "Note 3: 0 Note 6: 0" "Quotientling: 1,667"
expect_like "Gesamtzahl: 3.*"
mark
key KP_Subtract
expect "Die Übersicht wird verlassen."

# Copying by its key, said; the details closed again by theirs.
mark
key ctrl+shift+c
expect "Benachrichtigung In die Zwischenablage kopiert."
mark
key ctrl+d
expect "Benachrichtigung Details ausgeblendet."

# Four decimals, typed into the decimals box, which the error box left
# empty.
mark
key Tab Tab Tab
expect "Dezimalstellen Bearbeitbares Auswahlfeld."
mark
key 4
expect "Benachrichtigung Quotientling 1,6667."

# The info window by its key: it appears without the keyboard and says what
# it is; the next digit still goes into the grades.
mark
key F1
expect "Benachrichtigung Info: Vielen Dank, dass Sie dieses Programm testen und nutzen."
info=$(timeout 20 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1) || true
[ -n "$info" ] || fail "the info window did not appear"
mark
xdotool type --delay 250 '3'
expect "Benachrichtigung Quotientling 2,0000."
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
padded=$(spoken | grep -ix -- ' .*  panel\.' || true)
[ -z "$padded" ] || fail "a group named with the spaces around its caption: $padded"
# Orca spoke German throughout, the words of its roles included.
english=$(spoken | grep -E '(push button|check box|notification|frame|dialog|alert|panel|text)\.?$' || true)
[ -z "$english" ] || fail "Orca spoke English: $english"
echo "1 passed, 0 failed"
