#!/usr/bin/env bash
# Debian's own package checker finds no error in the package. Warnings and
# notes are shown, so a new one is seen, but only errors fail.
# Usage: deb_lintian.sh PACKAGE.deb
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "FAIL: no package $deb (run: make release)" >&2; exit 1; }
lintian --fail-on error --display-info "$deb"
echo "lintian: no errors in $(basename "$deb")"
