#!/usr/bin/env bash
# The release is reproducible: the same sources, copied to another folder and
# released again with the same SOURCE_DATE_EPOCH, give the same bytes for
# every download (the .deb, both programs in their zips, both installers,
# both MSIs, the browser version's zip) and the same SHA256SUMS. The copy's files carry a time before the
# commit, as an older checkout or an unpacked source archive does: no file's
# own time may reach a package. A difference names the file, and for the
# programs the byte offsets, for the .deb the entries that differ, so the
# cause (a time, a path) can be found.
# Usage: reproducible.sh SOURCE_DIR RELEASE_DIR
# (RELEASE_DIR: what "make release" wrote from SOURCE_DIR.) Unsigned only: a
# signature holds its own signing time.
source "$(dirname "$0")/../harness/harness.sh"
source_dir=$(realpath "$1") release=$(realpath "$2")
epoch_file=$release/stage/source-date-epoch
[ -f "$epoch_file" ] || die "$epoch_file missing (run: make release)"
copy=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-again.XXXXXX")
on_exit rm -rf "$copy"

# The sources as they are, tracked files and new ones, without the builds.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$copy"
epoch=$(cat "$epoch_file")
find "$copy" -exec touch -h -d "@$((epoch - 86400))" {} +

unset QUOTIENTLING_SIGN_PFX QUOTIENTLING_SIGN_PASSWORD_FILE
SOURCE_DATE_EPOCH=$epoch bash "$copy/scripts/release.sh" >"$copy/release.log" 2>&1 ||
  { tail -n 40 "$copy/release.log" >&2; die "the second release did not build"; }
again=$copy/build/release-pkg

compared=0
# What differs inside a .deb: its members, and the entries of its file tree
# (mode, owner, size, time, name) with the checksum of every file.
deb_entries() {
  ar tv "$1"
  dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
  dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
  dpkg-deb -I "$1" md5sums
}
for file in "$release"/*.deb "$release"/*.exe "$release"/*.msi "$release"/*.zip "$release"/SHA256SUMS; do
  [ -f "$file" ] || continue
  name=$(basename "$file")
  compared=$((compared + 1))
  if [ ! -f "$again/$name" ]; then
    fail "the second release has no $name"
  elif ! cmp -s "$file" "$again/$name"; then
    fail "$name differs: $(cmp -l "$file" "$again/$name" 2>/dev/null | wc -l) bytes"
    if [[ $name == *.deb ]]; then
      diff <(deb_entries "$file") <(deb_entries "$again/$name") | head -n 20 >&2 || true
    fi
  fi
done
for arch in x64 x86; do
  cmp -s "$release/stage/$arch/Quotientling.exe" "$again/stage/$arch/Quotientling.exe" ||
    fail "the $arch program differs at: $(cmp -l "$release/stage/$arch/Quotientling.exe" \
      "$again/stage/$arch/Quotientling.exe" | head -n 8 | awk '{printf "%s ", $1}')"
done
[ "$compared" -ge 9 ] || fail "only $compared files to compare in $release"

[ "$failed" -gt 0 ] || ok "released twice, in $source_dir and $copy: $compared files byte for byte the same"
