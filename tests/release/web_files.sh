#!/usr/bin/env bash
# The browser version's download: Quotientling-<version>-web.zip is listed in
# SHA256SUMS with its checksum, holds the site's files in name order, every
# one with the same time and mode and none from outside the site, and its
# page, unpacked, names only files the zip holds.
# Usage: web_files.sh RELEASE_DIR VERSION
source "$(dirname "$0")/../harness/harness.sh"
dir=$1 version=$2
name=Quotientling-$version-web.zip
zip=$dir/$name
[ -f "$zip" ] || die "$zip missing (run: make release)"

row "listed in SHA256SUMS"
check "the checksum of $name" "$(cd "$dir" && sha256sum "$name")" "$(grep -F "  $name" "$dir/SHA256SUMS")"

row "its entries"
entries=$(unzip -Z1 "$zip")
check "entries in name order" "$(LC_ALL=C sort <<<"$entries")" "$entries"
for file in index.html app.js style.css layout.css print.css quotientling.js quotientling.wasm sw.js manifest.webmanifest \
  icons/icon-192.png icons/icon-512.png pictures/logo.png; do
  grep -qxF "$file" <<<"$entries" || fail "no $file in $name"
done
check "one time and one mode for all" 1 \
  "$(unzip -Z -l "$zip" | grep -E '^-' | awk '{print $1, $(NF-2), $(NF-1)}' | sort -u | wc -l)"
grep -E '(^/|\.\./)' <<<"$entries" && fail "entries outside the site"

row "the page names only its own files"
unzip -q "$zip" -d "$scratch/site"
for ref in $(grep -oE '(src|href)="[^"#:]+"' "$scratch/site/index.html" | sed -E 's/^[a-z]+="(.*)"$/\1/' | sort -u); do
  [ "$ref" = ./ ] || [ -f "$scratch/site/$ref" ] || fail "index.html names $ref, which the zip does not hold"
done
grep -qE 'https?://' "$scratch/site/index.html" && fail "index.html names another site"
check "the service worker keeps only files the zip holds" "" \
  "$(grep -oE '"[^"]+"' <(sed -n 's/^const FILES = //p' "$scratch/site/sw.js") | tr -d '"' |
     while read -r kept; do [ "$kept" = ./ ] || [ -f "$scratch/site/$kept" ] || echo "$kept"; done)"
