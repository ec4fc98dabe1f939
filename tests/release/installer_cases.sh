#!/usr/bin/env bash
# The NSIS installer of one architecture as an administrator's scripts meet
# it, in a fresh wine prefix: over a running Quotientling (closed through its
# window; one that does not close fails the silent run with exit code 3 and
# nothing changed, for the uninstaller too), a run cancelled by the user
# (exit code 1, nothing changed, for the uninstaller too), a program file
# that cannot be removed (exit code 2 from the uninstaller, its entry kept),
# the recorded quiet uninstall command returning only when all is gone, another folder given
# with /D= (last, with a space, without quotes), a user without
# administrator rights (an install for all users fails with exit code 2 and
# changes nothing; /CurrentUser installs for them, with its own entry), a
# file that cannot be written (exit code 2), and what the files say about
# themselves (DPI awareness, the uninstaller named as such, publisher and
# copyright).
# Usage: installer_cases.sh SETUP.exe VERSION PUBLISHER x64|x86 STANDARD_USER.exe
#   (STANDARD_USER.exe: tests/release/standard_user.cpp, built by CMake)
# Run inside a wine session (tests/harness/wine-session.sh run [--32bit] -- ...).
source "$(dirname "$0")/../harness/harness.sh"
setup=$1 version=$2 publisher=$3 arch=$4 standard_user=$5
[ -f "$setup" ] || die "no $setup (run: make release)"
[ -f "$standard_user" ] || die "no $standard_user (built with the release tests)"
: "${WINEPREFIX:?run inside tests/harness/wine-session.sh run}" "${DISPLAY:?}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
work=$scratch

drive_c=$WINEPREFIX/drive_c
uninstall='Microsoft\Windows\CurrentVersion\Uninstall'
# The 32-bit installer writes the machine's entry into the registry's
# 32-bit view, and has an entry and a Start-menu name of its own.
case $arch in
  x64) machine_folder='C:\Program Files\Quotientling' key_name=Quotientling display_name=Quotientling
    machine_key="HKLM\Software\\$uninstall\\$key_name" ;;
  x86) machine_folder='C:\Program Files (x86)\Quotientling' key_name=Quotientling-x86
    display_name='Quotientling (32 Bit)' machine_key="HKLM\Software\Wow6432Node\\$uninstall\\$key_name" ;;
  *) die "unknown architecture $arch" ;;
esac
user_key="HKCU\Software\\$uninstall\\$key_name"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name.lnk"

# batch NAME LINE: C:\NAME.bat, which runs LINE word for word, as a
# deployment script does (an installer's /D= and an uninstaller's _?= take
# the rest of the line, spaces and all, only without quotes), and ends with
# its exit code.
batch() { printf '@%s\r\nexit /b %%errorlevel%%\r\n' "$2" >"$drive_c/$1.bat"; }

# run_batch SECONDS NAME LINE: LINE run from C:\NAME.bat; its exit code.
# What it printed is shown when it fails: the quiet uninstall once ended
# with 1 in a full run and with nothing to say why.
run_batch() {
  local seconds=$1 name=$2 code=0
  batch "$name" "$3"
  wine_run "$seconds" --output "$work/$name.log" cmd /c "C:\\$name.bat" || code=$?
  [ "$code" -eq 0 ] || { echo "--- $name ($code):" >&2; tr -d '\r' <"$work/$name.log" | tail -n 20 >&2; }
  return "$code"
}

# run_quiet_uninstall KEY: the recorded QuietUninstallString, run as a
# deployment script runs it (a batch file waits for it); its exit code.
run_quiet_uninstall() { run_batch 180 quiet-uninstall "$(reg_value "$1" QuietUninstallString)"; }

# left_behind FOLDER KEY: what of an install in FOLDER, with its entry KEY,
# is still there, one a line; nothing when all is gone.
left_behind() {
  [ ! -e "$(unix_path "$1")" ] || echo "the folder $1"
  ! reg_present "$2" || echo "the entry $2"
}

# cancel_run NAME LINE TITLE: the installer or uninstaller of LINE started
# from C:\NAME.bat with its window, as a user starts it; once the window
# whose name matches TITLE shows, the user clicks on it (wine gives keys to
# its own active window, which a bare X server does not make of the window
# under the pointer) and presses Escape, as on its "Abbrechen" button, once;
# its exit code.
cancel_run() {
  local name=$1 title=$3 runner window code=0
  batch "$name" "$2"
  wine_run 180 --output "$work/$name.log" cmd /c "C:\\$name.bat" &
  runner=$!
  if window=$(wait_window "$title" 60 "no window of the $name"); then
    h click --window "$window" 4 4 || true
    keys --window "$window" Escape || true
  else
    kill "$runner" 2>/dev/null || true
  fi
  wait "$runner" || code=$?
  return "$code"
}

row "all users: installed, then installed again over a running program"
code=0; wine_run 180 "$setup" /S || code=$?
[ "$code" -eq 0 ] || fail "the silent install ended with $code"
start_program "$machine_folder\Quotientling.exe"
code=0; wine_run 180 "$setup" /S || code=$?
[ "$code" -eq 0 ] || fail "installing over a running program that closes ended with $code"
wait_program_end || { fail "the running program was not closed by the installer"; stop_program; }

row "a program that does not close: the silent runs fail, nothing changes"
start_program "$machine_folder\Quotientling.exe"
hang_program
reg add "$machine_key" /v DisplayVersion /d 0.0.1 /f >/dev/null
code=0; wine_run 180 "$setup" /S || code=$?
[ "$code" -eq 3 ] || fail "installing over a program that does not close ended with $code, expected 3"
[ "$(reg_value "$machine_key" DisplayVersion)" = 0.0.1 ] || fail "the failed install changed the uninstall entry"
code=0; run_quiet_uninstall "$machine_key" || code=$?
[ "$code" -eq 3 ] || fail "uninstalling a program that does not close ended with $code, expected 3"
[ -f "$(unix_path "$machine_folder\\Quotientling.exe")" ] || fail "the failed uninstall removed the program"
reg_present "$machine_key" || fail "the failed uninstall removed the uninstall entry"

row "the installed files say what they are"
# What the installed files say about themselves, while they are there.
uninstaller=$(unix_path "$machine_folder\\uninstall.exe")
described() { LC_ALL=C grep -qaP "$(printf '%s' "$2" | iconv -t UTF-16LE | od -An -tx1 | tr -s ' \n' ' ' |
  sed 's/ *$//; s/ /\\x/g')" "$1"; }
for file in "$setup" "$uninstaller"; do
  wrestool --extract --raw --type=24 "$file" 2>/dev/null | grep -Eq '<dpiAware( [^>]*)?>true</dpiAware>' ||
    fail "$(basename "$file") is not DPI-aware"
  described "$file" "$publisher" || fail "$(basename "$file") does not name the publisher $publisher"
  described "$file" "© " || fail "$(basename "$file") has no copyright line"
done
described "$uninstaller" "Deinstallation von Quotientling" || fail "the uninstaller does not call itself so"
! described "$uninstaller" "Installationsprogramm" || fail "the uninstaller calls itself Installationsprogramm"
described "$setup" "Installationsprogramm für Quotientling" || fail "the installer does not call itself so"

row "the recorded quiet uninstall returns when all is gone, closing the program"
resume_program
code=0; run_quiet_uninstall "$machine_key" || code=$?
[ "$code" -eq 0 ] || fail "the quiet uninstall command ended with $code"
left=$(left_behind "$machine_folder" "$machine_key")
[ ! -e "$shortcut" ] || left+=" the Start-menu entry"
[ -z "$left" ] || fail "when the quiet uninstall command returned, still there: $left"
wait_program_end || { fail "the uninstaller did not close the running program"; stop_program; }

# The user's Cancel (exit code 1) on the installer's first page, then on the
# uninstaller's, run in place (_?=, as the quiet uninstall runs it) so that
# its own exit code is the one read.
row "cancelled by the user: exit code 1, nothing changes"
code=0; cancel_run cancelled-install "\"$(windows_path "$setup")\"" "^Installation von Quotientling" || code=$?
[ "$code" -eq 1 ] || fail "the installer cancelled on its first page ended with $code, expected 1"
left=$(left_behind "$machine_folder" "$machine_key")
[ ! -e "$shortcut" ] || left+=" the Start-menu entry"
[ -z "$left" ] || fail "the cancelled install left $left"
code=0; wine_run 180 "$setup" /S || code=$?
[ "$code" -eq 0 ] || fail "the silent install ended with $code"
code=0; cancel_run cancelled-uninstall "\"$machine_folder\\uninstall.exe\" _?=$machine_folder" \
  "^Deinstallation von Quotientling" || code=$?
[ "$code" -eq 1 ] || fail "the uninstaller cancelled on its first page ended with $code, expected 1"
[ -f "$(unix_path "$machine_folder\\Quotientling.exe")" ] && reg_present "$machine_key" && [ -e "$shortcut" ] ||
  fail "the cancelled uninstall removed the program, its entry or its Start-menu entry"

# Another program holds the program file open without letting it be
# deleted (cmd's input redirection), until ping ends; the file is open once
# a process of the session (wineserver) has it open.
row "a file that cannot be removed: the uninstaller ends with exit code 2, the entry stays"
program_file=$(realpath "$(unix_path "$machine_folder\Quotientling.exe")")
opened() {
  local fd
  for fd in /proc/[0-9]*/fd/*; do [ "$(readlink "$fd" 2>/dev/null)" != "$program_file" ] || return 0; done
  return 1
}
batch hold "ping -n 300 127.0.0.1 >nul <\"$machine_folder\Quotientling.exe\""
wine_run 180 --output /dev/null cmd /c 'C:\hold.bat' &
holder=$!
need 30 "the program file held open" opened
code=0; run_quiet_uninstall "$machine_key" || code=$?
[ "$code" -eq 2 ] || fail "uninstalling while the program file cannot be removed ended with $code, expected 2"
reg_present "$machine_key" && [ -e "$shortcut" ] || fail "the failed uninstall removed the entry or the Start-menu entry"
wine_run 60 --output /dev/null taskkill /im ping.exe /f || true
wait "$holder" || true
code=0; run_quiet_uninstall "$machine_key" || code=$?
[ "$code" -eq 0 ] && [ -z "$(left_behind "$machine_folder" "$machine_key")" ] ||
  fail "the quiet uninstall once the file was let go ended with $code or left $(left_behind "$machine_folder" "$machine_key")"

row "another folder: /D= last, with a space and without quotes"
other='C:\Schule Programme\Quotientling'
code=0; run_batch 180 other-folder "\"$(windows_path "$setup")\" /S /D=$other" || code=$?
[ "$code" -eq 0 ] || fail "the install with /D=$other ended with $code"
[ -f "$(unix_path "$other\\Quotientling.exe")" ] || fail "no program in $other"
[ "$(reg_value "$machine_key" InstallLocation)" = "$other" ] ||
  fail "the entry names the folder '$(reg_value "$machine_key" InstallLocation)', not $other"
[ ! -e "$(unix_path "$machine_folder")" ] || fail "the install with /D= wrote into $machine_folder as well"
code=0; run_quiet_uninstall "$machine_key" || code=$?
left=$(left_behind "$other" "$machine_key")
[ "$code" -eq 0 ] && [ -z "$left" ] || fail "the quiet uninstall of the install in $other ended with $code, left $left"

# As a user without administrator rights: the default install, for all
# users, and /AllUsers fail and change nothing; /CurrentUser installs.
while IFS='|' read -r switches <&3; do
  row "without administrator rights: /S$switches fails with exit code 2, nothing changes"
  code=0; wine_run 180 "$standard_user" "$(windows_path "$setup")" /S $switches || code=$?
  [ "$code" -eq 2 ] || fail "installing for all users without administrator rights ($switches) ended with $code, expected 2"
  left=$(left_behind "$machine_folder" "$machine_key")
  [ ! -e "$shortcut" ] || left+=" the Start-menu entry"
  [ -z "$left" ] || fail "the refused install left $left"
done 3<<'EOF_CASES'

 /AllUsers
EOF_CASES

row "without administrator rights, for the current user only"
code=0; wine_run 180 "$standard_user" "$(windows_path "$setup")" /S /CurrentUser || code=$?
[ "$code" -eq 0 ] || fail "the per-user install ended with $code"
user_folder=$(reg_value "$user_key" InstallLocation)
case $user_folder in
  *\\AppData\\Local\\Programs\\Quotientling) ;;
  *) fail "the per-user install went to '$user_folder'" ;;
esac
[ -f "$(unix_path "$user_folder\\Quotientling.exe")" ] || fail "no program in the per-user folder"
! reg_present "$machine_key" || fail "the per-user install wrote the machine's uninstall entry"
[ "$(reg_value "$user_key" DisplayVersion)" = "$version" ] || fail "the per-user entry has no version $version"
code=0; run_quiet_uninstall "$user_key" || code=$?
[ "$code" -eq 0 ] || fail "the per-user quiet uninstall ended with $code"
left=$(left_behind "$user_folder" "$user_key")
[ -z "$left" ] || fail "the per-user quiet uninstall left $left"

row "a file that cannot be written"
mkdir -p "$drive_c/blocked/Quotientling.exe"
code=0; wine_run 180 "$setup" /S '/D=C:\blocked' || code=$?
[ "$code" -eq 2 ] || fail "installing where the program cannot be written ended with $code, expected 2"
! reg_present "$machine_key" || fail "the failed install wrote the uninstall entry"
