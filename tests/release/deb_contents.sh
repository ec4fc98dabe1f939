#!/usr/bin/env bash
# What the Debian package holds and says about itself: every file a desktop,
# a software centre and "man" look for, each accepted by its own validator,
# the one project version everywhere, and dependencies that name the real
# libraries plus the translations the program loads at run time.
# Usage: deb_contents.sh PACKAGE.deb VERSION APPSTREAM_ID
source "$(dirname "$0")/../harness/harness.sh"
deb=$1 version=$2 appid=$3
[ -f "$deb" ] || die "no package $deb (run: make release)"
root=$scratch
dpkg-deb -x "$deb" "$root"


# path | test: x = executable, f = plain file, z = gzip file
while IFS='|' read -r path kind; do
  file=$root/$path
  case $kind in
    x) [ -f "$file" ] && [ -x "$file" ] || fail "no executable $path" ;;
    f) [ -f "$file" ] && [ -s "$file" ] || fail "no file $path" ;;
    z) gzip -t "$file" 2>/dev/null || fail "no gzip file $path" ;;
  esac
done <<EOF
usr/bin/Quotientling|x
usr/share/applications/quotientling.desktop|f
usr/share/icons/hicolor/32x32/apps/quotientling.png|f
usr/share/metainfo/$appid.metainfo.xml|f
usr/share/man/man1/Quotientling.1.gz|z
usr/share/doc/quotientling/copyright|f
usr/share/doc/quotientling/changelog.gz|z
EOF

desktop=$root/usr/share/applications/quotientling.desktop
metainfo=$root/usr/share/metainfo/$appid.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo file"

# The metainfo file must lead the software centre to the menu entry and icon
# actually shipped, and carry what it shows for a German program.
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "metainfo does not launch $(basename "$desktop")"
grep -q "<icon type=\"stock\">$(sed -n 's/^Icon=//p' "$desktop")</icon>" "$metainfo" ||
  fail "metainfo names another icon than the menu entry"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo has no OARS content rating"
grep -q '<lang>de</lang>' "$metainfo" || fail "metainfo does not say the program is German"

# One version: the package, the release notes, the change log and the manual.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), project $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "metainfo lacks release $version"
zcat "$root/usr/share/doc/quotientling/changelog.gz" | head -n 1 | grep -qF "quotientling ($version)" ||
  fail "change log does not start with $version"
zcat "$root/usr/share/man/man1/Quotientling.1.gz" | grep -q "^\.TH .*\"Quotientling $version\"" ||
  fail "manual page is not for $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"

# Dependencies found from the linked libraries, plus the run-time ones; each
# must be a package this system knows.
depends=$(field Depends)
for needed in libqt6widgets6 libqt6printsupport6 libc6 qt6-translations-l10n fonts-liberation2; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
while read -r package; do
  apt-cache show "$package" >/dev/null 2>&1 || fail "Depends names unknown package $package"
done < <(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | grep -v '^$')

# The manual page renders without complaints from groff, as man shows it:
# without man (man-db, scripts/install-deps.sh) that is a failure, not a
# page that went unread.
if ! command -v man >/dev/null; then
  fail "no man command to render the manual page: install man-db (scripts/install-deps.sh test)"
else
  status=0
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/Quotientling.1.gz" 2>&1 >/dev/null) ||
    status=$?
  [ "$status" -eq 0 ] && [ -z "$warnings" ] || fail "manual page (man ended with $status) warnings: $warnings"
fi

[ "$failed" -gt 0 ] || ok "package contents and metadata valid: $(basename "$deb")"
