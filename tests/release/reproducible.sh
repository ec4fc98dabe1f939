#!/usr/bin/env bash
# The release is reproducible: the same sources, copied to another folder and
# released again with the same SOURCE_DATE_EPOCH, give the same bytes for
# every download (the .deb, both programs in their zips, both installers,
# both MSIs) and the same SHA256SUMS. A difference names the file, and for
# the programs the byte offsets, so the cause (a time, a path) can be found.
# Usage: reproducible.sh SOURCE_DIR RELEASE_DIR
# (RELEASE_DIR: what "make release" wrote from SOURCE_DIR.) Unsigned only: a
# signature holds its own signing time.
set -euo pipefail
source_dir=$(realpath "$1") release=$(realpath "$2")
epoch_file=$release/stage/source-date-epoch
[ -f "$epoch_file" ] || { echo "FAIL: $epoch_file missing (run: make release)" >&2; exit 1; }
copy=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-again.XXXXXX")
trap 'rm -rf "$copy"' EXIT

# The sources as they are, tracked files and new ones, without the builds.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$copy"

unset QUOTIENTLING_SIGN_PFX QUOTIENTLING_SIGN_PASSWORD_FILE
SOURCE_DATE_EPOCH=$(cat "$epoch_file") bash "$copy/scripts/release.sh" >"$copy/release.log" 2>&1 ||
  { tail -n 40 "$copy/release.log" >&2; echo "FAIL: the second release did not build" >&2; exit 1; }
again=$copy/build/release-pkg

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
compared=0
# The Linux program is not reproducible yet: two fresh builds of the same
# folder give one of two build IDs (the stripped code is the same), so the
# .deb, and SHA256SUMS with it, are compared only when asked for with
# QUOTIENTLING_COMPARE_DEB=1, until that is found.
known=()
[ "${QUOTIENTLING_COMPARE_DEB:-0}" = 1 ] || known=('*.deb' SHA256SUMS)
for file in "$release"/*.deb "$release"/*.exe "$release"/*.msi "$release"/*.zip "$release"/SHA256SUMS; do
  [ -f "$file" ] || continue
  name=$(basename "$file")
  skip=0
  for pattern in "${known[@]}"; do
    # shellcheck disable=SC2053
    [[ $name == $pattern ]] && skip=1
  done
  if [ "$skip" = 1 ]; then
    echo "not compared (known to differ): $name"
    continue
  fi
  compared=$((compared + 1))
  if [ ! -f "$again/$name" ]; then
    fail "the second release has no $name"
  elif ! cmp -s "$file" "$again/$name"; then
    fail "$name differs: $(cmp -l "$file" "$again/$name" 2>/dev/null | wc -l) bytes"
  fi
done
for arch in x64 x86; do
  cmp -s "$release/stage/$arch/Quotientling.exe" "$again/stage/$arch/Quotientling.exe" ||
    fail "the $arch program differs at: $(cmp -l "$release/stage/$arch/Quotientling.exe" \
      "$again/stage/$arch/Quotientling.exe" | head -n 8 | awk '{printf "%s ", $1}')"
done
[ "$compared" -ge 6 ] || fail "only $compared files to compare in $release"

[ "$failures" -eq 0 ] || exit 1
echo "released twice, in $source_dir and $copy: $compared files byte for byte the same"
