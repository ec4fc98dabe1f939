#!/usr/bin/env bash
# The MSI packages as software distribution uses them, in a fresh wine
# prefix: msiexec /i ... /qn installs the program, its Start-menu entry and
# its entry under installed programs; a newer package replaces it in place;
# an older one is refused with a non-zero code and changes nothing;
# msiexec /x ... /qn removes everything. A running Quotientling is closed
# through its window for an upgrade and a removal; one that does not close
# fails both with 1603, the reason in the log and nothing changed, and with a
# user interface the user is asked and may retry or cancel (1602). The two
# architectures have their own upgrade codes and folders.
# Usage: msi_cases.sh RELEASE_DIR PACKAGING_DIR STAGE_DIR VERSION PUBLISHER [x64|x86]
# Run inside a wine session (scripts/wine-prefix.sh run [--32bit] -- ...).
set -euo pipefail
dir=$(realpath -m "$1") packaging=$2 stage=$3 version=$4 publisher=$5 arch=${6:-x64}
root=$(cd "$(dirname "$0")/../.." && pwd)
msi=$dir/Quotientling-$version-$arch.msi
zip=$dir/Quotientling-$version-$arch.zip
[ -f "$msi" ] || { echo "FAIL: no $msi (run: make release)" >&2; exit 1; }
: "${WINEPREFIX:?run inside scripts/wine-prefix.sh run}" "${DISPLAY:?}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
work=$(mktemp -d)
program_pid=
cleanup() {
  [ -z "$program_pid" ] || { kill -CONT "$program_pid" 2>/dev/null; kill "$program_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

drive_c=$WINEPREFIX/drive_c
# The 32-bit program under emulation: longer waits for its window and its end.
case $arch in
  x64) program_files='Program Files' seconds=10 ;;
  x86) program_files='Program Files (x86)' seconds=60 ;;
  *) echo "FAIL: unknown architecture $arch" >&2; exit 2 ;;
esac
folder="C:\\$program_files\\Quotientling"
installed=$drive_c/$program_files/Quotientling/Quotientling.exe
# A 32-bit package's entry may stand in the registry's 32-bit view.
uninstall_roots=('HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall')

# The program packed as the next version, as a later release would be; its
# file differs from this version's by bytes after its end, which Windows
# ignores, so that an old file left in place shows.
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
cp -r "$packaging" "$work/packaging"
echo "$newer" >"$work/packaging/version"
sed -i "s/\"$version\"/\"$newer\"/" "$work/packaging/msi-settings.wxi" "$work/packaging/installer-settings.nsh"
cp -r "$stage/$arch" "$work/newer-input"
printf 'Quotientling %s' "$newer" >>"$work/newer-input/Quotientling.exe"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(cat "$stage/source-date-epoch")} \
  bash "$root/scripts/package-windows.sh" "$work/newer" "$work/packaging" "$arch" "$work/newer-input" >"$work/pack.log" 2>&1 ||
  { cat "$work/pack.log" >&2; fail "could not pack version $newer"; }
newer_msi=$work/newer/Quotientling-$newer-$arch.msi

# entries: "DisplayName|DisplayVersion|Publisher|HelpLink" of every entry
# under installed programs that names Quotientling.
entries() {
  local key root_key
  for root_key in "${uninstall_roots[@]}"; do wine reg query "$root_key" 2>/dev/null; done |
    tr -d '\r' | grep -i '^HKEY' | while read -r key; do
    wine reg query "$key" 2>/dev/null | tr -d '\r' | awk -F'    ' '
      $2 == "DisplayName" { name = $4 } $2 == "DisplayVersion" { version = $4 }
      $2 == "Publisher" { publisher = $4 } $2 == "HelpLink" { help = $4 }
      END { if (name ~ /Quotientling/) print name "|" version "|" publisher "|" help }'
  done
}
shortcut_present() {
  # wine puts a machine-wide package's shortcut into the user's menu.
  [ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quotientling.lnk" ] ||
    ls "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quotientling.lnk >/dev/null 2>&1
}
msiexec() { local code=0; wine msiexec "$@" >/dev/null 2>&1 || code=$?; echo "$code"; }
# msiexec's codes as they arrive here: wine passes on the low 8 bits only.
# 3010 (done, but a file in use is replaced only at the next restart) would
# be 194.
install_failure=$((1603 % 256))
# logged VERB: the log of the last run with /l*v C:\msi.log names the
# running program as the reason (the log's code page aside).
logged() {
  LC_ALL=C grep -aqE "Quotientling l.{1,2}uft noch und kann deshalb nicht $1 werden\." "$drive_c/msi.log" 2>/dev/null
}
# installed_version: the version whose program file is installed, by its bytes.
installed_version() {
  if cmp -s "$installed" "$work/newer-input/Quotientling.exe"; then echo "$newer"
  elif unzip -p "$zip" Quotientling.exe | cmp -s "$installed" -; then echo "$version"
  else echo "none"; fi
}

source "$(dirname "$0")/installed_program.sh"

# --- install ------------------------------------------------------------------
code=$(msiexec /i "$(windows_path "$msi")" /qn)
[ "$code" -eq 0 ] || fail "msiexec /i ... /qn ended with $code"
unzip -p "$zip" Quotientling.exe | cmp -s "$installed" - ||
  fail "the installed program is not the one in the zip"
shortcut_present || fail "no Start-menu entry"
[ "$(entries)" = "Quotientling|$version|$publisher|http://$(sed -n 's/.*Web = "\(.*\)".*/\1/p' "$packaging/msi-settings.wxi")" ] ||
  fail "installed programs list: $(entries)"
# The icon of the entry: the package carries it and names it.
msiinfo export "$msi" Property | grep '^ARPPRODUCTICON	Quotientling.ico' >/dev/null || fail "no ARPPRODUCTICON"
# (msiinfo writes the icon itself into Icon/ where it runs.)
(cd "$work" && msiinfo export "$msi" Icon) | grep '^Quotientling.ico' >/dev/null || fail "no icon in the package"

# --- a program that does not close: upgrade and removal fail, nothing changes -
start_program "$folder" $((3 * seconds))
hang_program
# switch | package | the word the log gives | what failed
while IFS='|' read -r switch package word what <&3; do
  code=$(msiexec "$switch" "$(windows_path "$package")" /qn /l*v 'C:\msi.log')
  [ "$code" -eq "$install_failure" ] ||
    fail "$what while a program that does not close runs ended with $code, expected 1603"
  logged "$word" || fail "the log of the failed $what does not name the running program"
  [ "$(entries | cut -d'|' -f1,2)" = "Quotientling|$version" ] || fail "after the failed $what: $(entries)"
  [ "$(installed_version)" = "$version" ] || fail "after the failed $what the program file is $(installed_version)"
done 3<<EOF_CASES
/i|$newer_msi|installiert|upgrade to $newer
/x|$msi|entfernt|removal
EOF_CASES
shortcut_present || fail "the failed removal removed the Start-menu entry"

# --- a newer version replaces it in place, closing the running program; an ----
# --- older one is refused -------------------------------------------------------
kill -CONT "$program_pid"
code=$(msiexec /i "$(windows_path "$newer_msi")" /qn)
[ "$code" -eq 0 ] || fail "upgrading to $newer over a running program that closes ended with $code"
wait_program_end "$seconds" || { fail "the upgrade did not close the running program"; end_program; }
[ "$(entries | cut -d'|' -f1,2)" = "Quotientling|$newer" ] || fail "after the upgrade: $(entries)"
[ "$(installed_version)" = "$newer" ] || fail "after the upgrade the program file is $(installed_version)"
code=$(msiexec /i "$(windows_path "$msi")" /qn)
[ "$code" -ne 0 ] || fail "installing the older $version over $newer succeeded"
[ "$(entries | cut -d'|' -f1,2)" = "Quotientling|$newer" ] || fail "after the refused downgrade: $(entries)"
msiinfo export "$msi" LaunchCondition | grep 'Eine neuere Version von Quotientling ist bereits installiert' >/dev/null ||
  fail "no German message for an older package"

# --- uninstall, closing the running program -------------------------------------
start_program "$folder" $((3 * seconds))
code=$(msiexec /x "$(windows_path "$newer_msi")" /qn)
[ "$code" -eq 0 ] || fail "msiexec /x ... /qn with the program running ended with $code"
wait_program_end "$seconds" || { fail "the removal did not close the running program"; end_program; }
[ ! -e "$(dirname "$installed")" ] || fail "the program folder is still there"
[ -z "$(entries)" ] || fail "still listed: $(entries)"
! shortcut_present || fail "the Start-menu entry is still there"

# --- with a user interface the user is asked: Cancel ends with 1602 and ------
# --- nothing changed, Retry goes on once the program answers again -----------
# answer KEY: KEY pressed in msiexec's question, again and again while
# msiexec runs (its timeout ends it). A resumed program may take the focus
# along when its window goes, and a key then lands nowhere. (Once, beside a
# build, msiexec was still waiting after 180 s; the half minute of keys this
# once allowed may have been too little there.)
answer() {
  local window
  while kill -0 "$removal_pid" 2>/dev/null; do
    for window in $(xdotool search --onlyvisible --name '^Windows Installer$' 2>/dev/null); do
      timeout 5 xdotool windowfocus --sync "$window" key "$1" 2>/dev/null || true
    done
    sleep 1
  done
}
code=$(msiexec /i "$(windows_path "$msi")" /qn)
[ "$code" -eq 0 ] || fail "installing $version again ended with $code"
start_program "$folder" $((3 * seconds))
hang_program
# key | the program answers again before | code | what is installed afterwards
while IFS='|' read -r key resume expected left <&3; do
  code=0
  timeout 180 wine msiexec /x "$(windows_path "$msi")" /qb >/dev/null 2>&1 &
  removal_pid=$!
  if timeout 60 xdotool search --sync --onlyvisible --name '^Windows Installer$' >/dev/null; then
    [ "$resume" = no ] || kill -CONT "$program_pid"
    answer "$key"
  else
    fail "no question while a program that does not close runs (removal with /qb, then $key)"
    kill -CONT "$program_pid"
  fi
  wait "$removal_pid" || code=$?
  [ "$code" -eq $((expected % 256)) ] || fail "removal with /qb answered by $key ended with $code, expected $expected"
  case $left in
    installed) [ "$(entries | cut -d'|' -f1,2)" = "Quotientling|$version" ] && [ "$(installed_version)" = "$version" ] ||
      fail "the removal cancelled by $key left '$(entries)', program file $(installed_version)" ;;
    nothing)
      wait_program_end "$seconds" || { fail "the removal retried by $key did not close the running program"; end_program; }
      [ -z "$(entries)" ] && [ ! -e "$(dirname "$installed")" ] ||
        fail "the removal retried by $key left '$(entries)' or the folder" ;;
  esac
done 3<<'EOF_CASES'
Escape|no|1602|installed
Return|yes|0|nothing
EOF_CASES

# --- one package per architecture, each with its own upgrade code and folder ---
upgrade_code() { msiinfo export "$1" Property | sed -n 's/^UpgradeCode\t//p'; }
x64=$dir/Quotientling-$version-x64.msi x86=$dir/Quotientling-$version-x86.msi
[ -n "$(upgrade_code "$x86")" ] && [ "$(upgrade_code "$x86")" != "$(upgrade_code "$x64")" ] ||
  fail "the x86 and x64 packages share the upgrade code"
msiinfo export "$x86" Directory | grep '^INSTALLDIR	ProgramFilesFolder	' >/dev/null || fail "the x86 package does not go to Program Files (x86)"
msiinfo suminfo "$x86" | grep '^Template: Intel;' >/dev/null || fail "the x86 package is not for x86"

[ "$failures" -eq 0 ] || exit 1
echo "MSI installed, upgraded to $newer and removed with the program running, refused while it does not close" \
  "(the user asked with /qb), older refused: $(basename "$msi")"
