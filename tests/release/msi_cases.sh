#!/usr/bin/env bash
# The MSI packages as software distribution uses them, in a fresh wine
# prefix: msiexec /i ... /qn installs the program, its Start-menu entry and
# its entry under installed programs; a newer package replaces it in place;
# an older one is refused with 1603 and changes nothing;
# msiexec /x ... /qn removes everything. A running Quotientling is closed
# through its window for an upgrade and a removal; one that does not close
# fails both with 1603, the reason in the log and nothing changed, and with a
# user interface the user is asked and may retry or cancel (1602). The two
# architectures have their own upgrade codes and folders.
# Usage: msi_cases.sh RELEASE_DIR PACKAGING_DIR STAGE_DIR VERSION PUBLISHER [x64|x86]
# Run inside a wine session (tests/harness/wine-session.sh run [--32bit] -- ...).
source "$(dirname "$0")/../harness/harness.sh"
dir=$(realpath -m "$1") packaging=$2 stage=$3 version=$4 publisher=$5 arch=${6:-x64}
root=$(cd "$(dirname "$0")/../.." && pwd)
msi=$dir/Quotientling-$version-$arch.msi
zip=$dir/Quotientling-$version-$arch.zip
[ -f "$msi" ] || die "no $msi (run: make release)"
: "${WINEPREFIX:?run inside tests/harness/wine-session.sh run}" "${DISPLAY:?}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
work=$scratch

drive_c=$WINEPREFIX/drive_c
case $arch in
  x64) program_files='Program Files' ;;
  x86) program_files='Program Files (x86)' ;;
  *) die "unknown architecture $arch" ;;
esac
folder="C:\\$program_files\\Quotientling"
program="$folder\\Quotientling.exe"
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
  { cat "$work/pack.log" >&2; die "could not pack version $newer"; }
newer_msi=$work/newer/Quotientling-$newer-$arch.msi

# entries: "DisplayName|DisplayVersion|Publisher|HelpLink" of every entry
# under installed programs that names Quotientling; nothing, and no failure,
# when there is none: wine's reg lists an empty key as a blank line alone.
entries() {
  local key root_key
  for root_key in "${uninstall_roots[@]}"; do reg query "$root_key" 2>/dev/null || true; done |
    tr -d '\r' | { grep -i '^HKEY' || true; } | while read -r key; do
    reg query "$key" | tr -d '\r' | awk -F'    ' '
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
# msiexec ARG...: its whole exit code (1603, not its low byte, which a
# Unix exit status keeps); the story, and 124, when it does not end.
msiexec() { wine_code 180 --output /dev/null msiexec "$@"; }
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

row "install"
code=$(msiexec /i "$(windows_path "$msi")" /qn)
[ "$code" -eq 0 ] || fail "msiexec /i ... /qn ended with $code"
unzip -p "$zip" Quotientling.exe | cmp -s "$installed" - ||
  fail "the installed program is not the one in the zip"
shortcut_present || fail "no Start-menu entry"
listed=$(entries)
[ "$listed" = "Quotientling|$version|$publisher|http://$(sed -n 's/.*Web = "\(.*\)".*/\1/p' "$packaging/msi-settings.wxi")" ] ||
  fail "installed programs list: $listed"
# The icon of the entry: the package carries it and names it.
msiinfo export "$msi" Property | grep '^ARPPRODUCTICON	Quotientling.ico' >/dev/null || fail "no ARPPRODUCTICON"
# (msiinfo writes the icon itself into Icon/ where it runs.)
(cd "$work" && msiinfo export "$msi" Icon) | grep '^Quotientling.ico' >/dev/null || fail "no icon in the package"

# A program that does not close: upgrade and removal fail, nothing changes.
start_program "$program"
hang_program
# switch | package | the word the log gives | what failed
while IFS='|' read -r switch package word what <&3; do
  row "the $what fails beside a program that does not close"
  code=$(msiexec "$switch" "$(windows_path "$package")" /qn /l*v 'C:\msi.log')
  if [ "$code" -ne 1603 ]; then
    fail "$what while a program that does not close runs ended with $code, expected 1603"
    echo "--- the end of msiexec's log:" >&2
    tr -d '\r' <"$drive_c/msi.log" 2>/dev/null | tail -n 40 >&2 || true
  fi
  logged "$word" || fail "the log of the failed $what does not name the running program"
  listed=$(entries)
  [ "$(cut -d'|' -f1,2 <<<"$listed")" = "Quotientling|$version" ] || fail "after the failed $what: $listed"
  [ "$(installed_version)" = "$version" ] || fail "after the failed $what the program file is $(installed_version)"
done 3<<EOF_CASES
/i|$newer_msi|installiert|upgrade to $newer
/x|$msi|entfernt|removal
EOF_CASES
shortcut_present || fail "the failed removal removed the Start-menu entry"

row "a newer version replaces it in place, closing the running program"
resume_program
code=$(msiexec /i "$(windows_path "$newer_msi")" /qn)
[ "$code" -eq 0 ] || fail "upgrading to $newer over a running program that closes ended with $code"
wait_program_end || { fail "the upgrade did not close the running program"; stop_program; }
listed=$(entries)
[ "$(cut -d'|' -f1,2 <<<"$listed")" = "Quotientling|$newer" ] || fail "after the upgrade: $listed"
[ "$(installed_version)" = "$newer" ] || fail "after the upgrade the program file is $(installed_version)"

row "an older version is refused"
code=$(msiexec /i "$(windows_path "$msi")" /qn)
[ "$code" -eq 1603 ] || fail "installing the older $version over $newer ended with $code, expected 1603"
listed=$(entries)
[ "$(cut -d'|' -f1,2 <<<"$listed")" = "Quotientling|$newer" ] || fail "after the refused downgrade: $listed"
msiinfo export "$msi" LaunchCondition | grep 'Eine neuere Version von Quotientling ist bereits installiert' >/dev/null ||
  fail "no German message for an older package"

row "removal, closing the running program"
start_program "$program"
code=$(msiexec /x "$(windows_path "$newer_msi")" /qn)
[ "$code" -eq 0 ] || fail "msiexec /x ... /qn with the program running ended with $code"
wait_program_end || { fail "the removal did not close the running program"; stop_program; }
[ ! -e "$(dirname "$installed")" ] || fail "the program folder is still there"
listed=$(entries)
[ -z "$listed" ] || fail "still listed: $listed"
! shortcut_present || fail "the Start-menu entry is still there"

# With a user interface the user is asked: Cancel ends with 1602 and nothing
# changed, Retry goes on once the program answers again.
# answer KEY: KEY pressed in msiexec's question, again and again while
# msiexec runs, up to three minutes (scaled); then the story of the desktop
# is told and msiexec ended (124). A resumed program may take the focus
# along when its window goes, and a key then lands nowhere.
# Each time the question is first clicked on its background, off its
# buttons, as a user brings it to the front: wine gives keys to its own
# active window, whatever window has the X focus, and without a window
# manager giving the question the X focus does not make it active. Beside
# a build, with the program resumed after the question came, Return reached
# it in none of three minutes; a click answered it at once. The point moves
# by a pixel from click to click: xdotool waits 15 s to see a pointer move
# that is already where it is sent.
clicks=0
answer() {
  local window limit=$(($(date +%s) + 180 * wait_scale))
  while kill -0 "$removal_pid" 2>/dev/null; do
    if [ "$(date +%s)" -ge "$limit" ]; then
      story "msiexec /x /qb answered by $1 still runs after $((180 * wait_scale)) s"
      kill "$removal_pid" 2>/dev/null || true
      return 0
    fi
    for window in $(windows '^Windows Installer$'); do
      clicks=$((clicks + 1))
      h click --window "$window" $((4 + clicks % 2)) 4 || true
      keys --window "$window" "$1" || true
    done
    sleep 1
  done
}
code=$(msiexec /i "$(windows_path "$msi")" /qn)
[ "$code" -eq 0 ] || fail "installing $version again ended with $code"
start_program "$program"
hang_program
# key | the program answers again before | code | what is installed afterwards
while IFS='|' read -r key resume expected left <&3; do
  row "removal with /qb, the question answered by $key"
  rm -f "$work/qb-code"
  msiexec /x "$(windows_path "$msi")" /qb /l*v 'C:\msi-qb.log' >"$work/qb-code" &
  removal_pid=$!
  if wait_window '^Windows Installer$' 60 "no question from msiexec /x /qb" >/dev/null; then
    [ "$resume" = no ] || resume_program
    answer "$key"
  else
    fail "no question while a program that does not close runs (removal with /qb, then $key)"
    resume_program
    kill "$removal_pid" 2>/dev/null || true
  fi
  wait "$removal_pid" || true
  code=$(cat "$work/qb-code")
  if [ "$code" != "$expected" ]; then
    fail "removal with /qb answered by $key ended with $code, expected $expected"
    echo "--- the end of msiexec's log:" >&2
    tr -d '\r' <"$drive_c/msi-qb.log" 2>/dev/null | tail -n 40 >&2 || true
  fi
  case $left in
    installed) listed=$(entries)
      [ "$(cut -d'|' -f1,2 <<<"$listed")" = "Quotientling|$version" ] && [ "$(installed_version)" = "$version" ] ||
        fail "the removal cancelled by $key left '$listed', program file $(installed_version)" ;;
    nothing)
      wait_program_end || { fail "the removal retried by $key did not close the running program"; stop_program; }
      listed=$(entries)
      [ -z "$listed" ] && [ ! -e "$(dirname "$installed")" ] ||
        fail "the removal retried by $key left '$listed' or the folder" ;;
  esac
done 3<<'EOF_CASES'
Escape|no|1602|installed
Return|yes|0|nothing
EOF_CASES

row "one package per architecture, each with its own upgrade code and folder"
upgrade_code() { msiinfo export "$1" Property | sed -n 's/^UpgradeCode\t//p'; }
x64=$dir/Quotientling-$version-x64.msi x86=$dir/Quotientling-$version-x86.msi
[ -n "$(upgrade_code "$x86")" ] && [ "$(upgrade_code "$x86")" != "$(upgrade_code "$x64")" ] ||
  fail "the x86 and x64 packages share the upgrade code"
msiinfo export "$x86" Directory | grep '^INSTALLDIR	ProgramFilesFolder	' >/dev/null || fail "the x86 package does not go to Program Files (x86)"
msiinfo suminfo "$x86" | grep '^Template: Intel;' >/dev/null || fail "the x86 package is not for x86"
