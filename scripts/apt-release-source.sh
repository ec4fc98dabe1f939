#!/usr/bin/env bash
# Where this machine gets a Debian release from: the first enabled "deb" entry
# of apt's sources that serves the suite RELEASE itself, one-line or deb822.
#
#   apt-release-source.sh RELEASE [APT_DIR]    (APT_DIR: /etc/apt)
#
# Prints "URI<TAB>SIGNED-BY" (SIGNED-BY may be empty) and ends with 0, or
# prints nothing and ends with 1 when no entry serves RELEASE.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 RELEASE [APT_DIR]" >&2; exit 2; }
release=$1 apt=${2:-/etc/apt}

one_line() {
  grep -hsE '^[[:space:]]*deb[[:space:]]' "$apt/sources.list" "$apt"/sources.list.d/*.list |
    awk -v r="$release" '{
      signed = ""; i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\]$/, "", signed) }
          if ($i ~ /\]$/) break
        }
      } else i = 1
      if ($(i + 2) == r) { print $(i + 1) "\t" signed; exit }
    }'
}

deb822() {
  local file
  for file in "$apt"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v r="$release" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && (" " suites " ") ~ (" " r " ") && uris != "") {
          split(uris, u, " "); print u[1] "\t" signed; done = 1; exit
        }
        types = uris = suites = signed = enabled = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
        if (key == "types") types = $0
        else if (key == "uris") uris = $0
        else if (key == "suites") suites = $0
        else if (key == "signed-by") signed = $0
        else if (key == "enabled") enabled = tolower($0)
      }
      END { if (!done) flush() }' "$file"
  done
}

found=$({ one_line; deb822; } | head -n 1)
[ -n "$found" ] || exit 1
printf '%s\n' "$found"
