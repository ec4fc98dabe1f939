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
# German as the users have it; Orca speaks German too.
export LANG=de_DE.UTF-8 LANGUAGE=de
unset LC_ALL LC_MESSAGES LC_NUMERIC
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
# Orca writes each phrase to its debug file before it hands it to
# speech-dispatcher, so nothing depends on a voice or a sound device.
marked=0
# Orca buffers its debug file unless it is a terminal: it writes to one
# that script(1) copies into the file as it goes.
start script -q -f -e -c "orca -u '$HOME/orca' --debug-file /dev/tty" "$debug"
# Orca's start loads much Python: a minute at most.
patience=600 expect "Bildschirmleser an."

# The main window: focus in the grade input, its name and hint spoken.
mark
start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quotientling$' | head -n 1) || true
[ -n "$window" ] || fail "the main window did not appear"
expect "Quotientling frame." "Eingabe text." "Eingabe der Zahlen von 1 bis 6."

# Typing: each digit echoed, then the new result, the focus staying put.
mark
xdotool type --delay 250 '122'
expect "notification Quotientling 1,66."

# The rounding switch: its group named, itself named with its hint, and once
# switched on the focus goes back to the grade input and the rounded result
# is spoken.
mark
key Tab
expect "Dezimalstellen panel." "runden check box nicht ausgewählt." "Ergebnis wird nicht gerundet."
mark
key space
expect "Eingabe text." "notification Quotientling 1,67."

# On through the window to the decimals box, named; a decimal more.
mark
key Tab Tab
expect "Beenden push button."
mark
key Tab
expect "Dezimalstellen Bearbeitbares Auswahlfeld." "Anzahl der Stellen nach dem Komma."
mark
key Down
expect "notification Quotientling 1,667."

# An error box is read as a message box: its title, role and text, then OK.
mark
key Tab Tab Tab
expect "Anzahl der Stellen nach dem Komma."
mark
key BackSpace
expect "alert Quotientling." "'' ist kein gültiger Integerwert." "OK push button."
mark
key Return
expect "Quotientling frame."

# Review: with the details shown, Orca's flat review reads the displays line
# by line, each with its caption (Keypad -, then Keypad 9 for the next line).
xdotool mousemove --window "$window" 290 31 click 1   # the details button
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

# The info window: a dialog by its title, the note named, then OK.
mark
xdotool mousemove --window "$window" 339 79 click 1   # the info button
info=$(timeout 20 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1) || true
[ -n "$info" ] || fail "the info window did not appear"
xdotool windowactivate --sync "$info"
expect_like "Info dialog.*"
expect "Hinweis text."
mark
key Tab
expect "OK push button."
# The group boxes' captions have a space either side in the layout; no group
# is ever named with them (" Eingabe  panel.").
padded=$(spoken | grep -x -- ' .*  panel\.' || true)
[ -z "$padded" ] || fail "a group named with the spaces around its caption: $padded"
echo "1 passed, 0 failed"
