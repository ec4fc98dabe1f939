#!/usr/bin/env bash
# A Windows installer as a user meets it, in a fresh wine prefix: the silent
# install puts the program, its Start-menu entry and its entry under
# installed programs in place; the installed program starts and shows its
# window; the silent uninstall leaves none of them behind.
# Then the MSI package of the same architecture, when given, the same way.
# Usage: windows_installer.sh SETUP.exe PROGRAM.zip VERSION PUBLISHER [x64|x86 [PACKAGE.msi]]
# (PROGRAM.zip: the zip of the same program, which the installed one must
# equal; x86: the 32-bit installer, which puts the program where 64-bit
# Windows keeps 32-bit programs and their registry entries)
# Run inside a wine session (tests/harness/wine-session.sh run [--32bit] -- ...): it
# needs DISPLAY and a fresh WINEPREFIX.
source "$(dirname "$0")/../harness/harness.sh"
setup=$1 zip=$2 version=$3 publisher=$4 arch=${5:-x64} msi=${6:-}
for file in "$setup" "$zip" ${msi:+"$msi"}; do
  [ -f "$file" ] || die "no $file (run: make release)"
done
: "${WINEPREFIX:?run inside tests/harness/wine-session.sh run}" "${DISPLAY:?}"
# Shortcuts must not turn into menu entries of the machine running the test.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"

drive_c=$WINEPREFIX/drive_c
case $arch in
  x64) program_files='Program Files' registry='Software' entry='Quotientling' display_name='Quotientling' ;;
  x86) program_files='Program Files (x86)' registry='Software\Wow6432Node' entry='Quotientling-x86' display_name='Quotientling (32 Bit)' ;;
  *) die "unknown architecture $arch" ;;
esac
folder="C:\\$program_files\\Quotientling"
key="HKLM\\$registry\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$entry"
installed=$drive_c/$program_files/Quotientling/Quotientling.exe
uninstaller=$drive_c/$program_files/Quotientling/uninstall.exe
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/$display_name.lnk

row "the silent install puts everything in place"
code=0; wine_run 180 "$setup" /S || code=$?
[ "$code" -eq 0 ] || fail "the silent install ended with $code"

unzip -p "$zip" Quotientling.exe | cmp -s "$installed" - || fail "the installed program is not the one in $(basename "$zip")"
[ -f "$uninstaller" ] || fail "no uninstaller in $folder"
[ -f "$shortcut" ] || fail "no Start-menu entry"
grep -aq 'Quotientling\.exe' "$shortcut" 2>/dev/null || fail "the Start-menu entry does not lead to the program"

# name | expected value under the uninstall key
while IFS='|' read -r name expected; do
  actual=$(reg_value "$key" "$name")
  [ "$actual" = "$expected" ] || fail "$name is '$actual', expected '$expected'"
done <<EOF_VALUES
DisplayName|$display_name
DisplayVersion|$version
Publisher|$publisher
DisplayIcon|$folder\\Quotientling.exe,0
UninstallString|"$folder\\uninstall.exe"
QuietUninstallString|"C:\\windows\\system32\\cmd.exe" /v:on /c ""$folder\\quiet-uninstall.cmd" & if errorlevel 1 (exit !errorlevel!) else (rmdir "$folder" 2>nul & exit 0)"
EOF_VALUES

# starts_and_ends WHAT: the installed program starts and shows its window;
# Alt+F4 ends it.
starts_and_ends() {
  start_program "$folder\\Quotientling.exe"
  [ -z "${SCREENSHOT:-}" ] || import -window root "$SCREENSHOT"
  keys --window "$program_window" alt+F4
  wait_program_end || { fail "the installed program did not end on Alt+F4 ($1)"; stop_program; }
}
row "the program the installer put there starts and ends"
starts_and_ends "installer"

row "the silent uninstall leaves nothing behind"
# The uninstaller copies itself away and returns at once: wait for its work.
code=0; wine_run 180 "$folder\\uninstall.exe" /S || code=$?
[ "$code" -eq 0 ] || fail "the silent uninstall ended with $code"
left() {
  local what=()
  [ ! -e "$installed" ] || what+=("the program")
  [ ! -e "$uninstaller" ] || what+=("the uninstaller")
  [ ! -e "$(dirname "$installed")" ] || what+=("the program folder")
  [ ! -e "$shortcut" ] || what+=("the Start-menu entry")
  ! reg_present "$key" || what+=("the uninstall registry key")
  echo "${what[*]}"
}
nothing_left() { remaining=$(left); [ -z "$remaining" ]; }
eventually 30 nothing_left || fail "after uninstalling, still there: $remaining"

# The MSI package of the same architecture, as software distribution uses it
# (tests/release/msi_cases.sh tests upgrades and programs that do not close):
# installed to the same folder, the same program, started, and removed
# without a trace while it runs, closed by the package's own action, which is
# built for the package's architecture.
if [ -n "$msi" ]; then
  row "the MSI package installs the same program, which starts and ends"
  msi_path=$(windows_path "$msi")
  code=$(wine_code 180 --output /dev/null msiexec /i "$msi_path" /qn)
  [ "$code" -eq 0 ] || fail "msiexec /i $(basename "$msi") /qn ended with $code"
  unzip -p "$zip" Quotientling.exe | cmp -s "$installed" - ||
    fail "the program the MSI installed is not the one in $(basename "$zip")"
  starts_and_ends "MSI"
  row "the MSI package is removed while the program runs, closing it"
  start_program "$folder\\Quotientling.exe"
  code=$(wine_code 180 --output /dev/null msiexec /x "$msi_path" /qn)
  [ "$code" -eq 0 ] || fail "msiexec /x $(basename "$msi") /qn with the program running ended with $code"
  wait_program_end || { fail "msiexec /x did not close the running program"; stop_program; }
  [ ! -e "$installed" ] || fail "after msiexec /x, the program is still there"
  [ ! -e "$(dirname "$installed")" ] || fail "after msiexec /x, the program folder is still there"
fi
