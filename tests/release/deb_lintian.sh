#!/usr/bin/env bash
# Debian's own package checker finds no error in the package. Warnings and
# notes are shown, so a new one is seen, but only errors fail.
# Usage: deb_lintian.sh PACKAGE.deb
source "$(dirname "$0")/../harness/harness.sh"
deb=$1
[ -f "$deb" ] || die "no package $deb (run: make release)"
lintian --fail-on error --display-info "$deb" && ok "lintian: no errors in $(basename "$deb")" ||
  fail "lintian found errors in $(basename "$deb")"
