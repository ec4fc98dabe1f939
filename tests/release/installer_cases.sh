#!/usr/bin/env bash
# The 64-bit NSIS installer as an administrator's scripts meet it, in a fresh
# wine prefix: over a running Quotientling (closed through its window; one
# that does not close fails the silent run with exit code 3 and nothing
# changed, for the uninstaller too), the recorded quiet uninstall command
# returning only when all is gone, a per-user install with its own entry, a
# file that cannot be written (exit code 2), and what the files say about
# themselves (DPI awareness, the uninstaller named as such, publisher and
# copyright).
# Usage: installer_cases.sh SETUP.exe VERSION PUBLISHER
# Run inside a wine session (tests/harness/wine-session.sh run -- ...).
source "$(dirname "$0")/../harness/harness.sh"
setup=$1 version=$2 publisher=$3
[ -f "$setup" ] || die "no $setup (run: make release)"
: "${WINEPREFIX:?run inside tests/harness/wine-session.sh run}" "${DISPLAY:?}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
work=$scratch

drive_c=$WINEPREFIX/drive_c
machine_folder='C:\Program Files\Quotientling'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quotientling'
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quotientling'

# run_quiet_uninstall KEY: the recorded QuietUninstallString, run as a
# deployment script runs it (a batch file waits for it); its exit code.
run_quiet_uninstall() {
  local command
  command=$(reg_value "$1" QuietUninstallString)
  printf '@%s\r\nexit /b %%errorlevel%%\r\n' "$command" >"$drive_c/quiet-uninstall.bat"
  # What the command printed is shown when it fails: it once ended with 1 in
  # a full run and with nothing to say why.
  local code=0
  wine_run 180 --output "$work/quiet-uninstall.log" cmd /c 'C:\quiet-uninstall.bat' || code=$?
  [ "$code" -eq 0 ] || { echo "--- quiet uninstall ($code):" >&2; tr -d '\r' <"$work/quiet-uninstall.log" | tail -n 20 >&2; }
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
left=()
[ ! -e "$(unix_path "$machine_folder")" ] || left+=("the program folder")
! reg_present "$machine_key" || left+=("the uninstall entry")
[ ! -e "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quotientling.lnk" ] || left+=("the Start-menu entry")
[ ${#left[@]} -eq 0 ] || fail "when the quiet uninstall command returned, still there: ${left[*]}"
wait_program_end || { fail "the uninstaller did not close the running program"; stop_program; }

row "for the current user only"
code=0; wine_run 180 "$setup" /S /CurrentUser || code=$?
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
[ ! -e "$(unix_path "$user_folder")" ] && ! reg_present "$user_key" ||
  fail "the per-user quiet uninstall left the folder or the entry"

row "a file that cannot be written"
mkdir -p "$drive_c/blocked/Quotientling.exe"
code=0; wine_run 180 "$setup" /S '/D=C:\blocked' || code=$?
[ "$code" -eq 2 ] || fail "installing where the program cannot be written ended with $code, expected 2"
! reg_present "$machine_key" || fail "the failed install wrote the uninstall entry"
