#!/usr/bin/env bash
# Where the set-up takes the backports suite from: the entry of apt's own
# sources that serves the release, as a school's mirror or proxy writes it,
# one-line or deb822, never a fixed address; none at all is an error.
# Usage: apt_source_test.sh SCRIPTS_DIR
source "$(dirname "$0")/../harness/harness.sh"
script=$1/apt-release-source.sh
work=$scratch

# case NAME EXPECTED FILE=CONTENT...: the sources as given, the answer for bookworm.
case_() {
  local name=$1 expected=$2 apt=$work/$1 entry actual
  shift 2
  mkdir -p "$apt/sources.list.d"
  for entry in "$@"; do printf '%b' "${entry#*=}" >"$apt/${entry%%=*}"; done
  actual=$(bash "$script" bookworm "$apt") || actual="(none)"
  check "$name" "$(printf '%b' "$expected")" "$actual"
}

case_ deb822-mirror 'http://mirror.school.example/debian\t/usr/share/keyrings/debian-archive-keyring.gpg' \
  'sources.list.d/debian.sources=Types: deb\n# a comment\nURIs: http://mirror.school.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb\nURIs: http://mirror.school.example/debian-security\nSuites: bookworm-security\nComponents: main\n'
case_ deb822-security-first 'http://proxy.example:3142/debian\t' \
  'sources.list.d/a.sources=Types: deb\nURIs: http://proxy.example:3142/debian-security\nSuites: bookworm-security\n\nTypes: deb-src deb\nURIs: http://proxy.example:3142/debian http://second.example/debian\nSuites: bookworm\nComponents: main\n'
case_ deb822-disabled-and-src-only 'http://used.example/debian\t' \
  'sources.list.d/a.sources=Types: deb\nURIs: http://off.example/debian\nSuites: bookworm\nEnabled: no\n\nTypes: deb-src\nURIs: http://src.example/debian\nSuites: bookworm\n' \
  'sources.list.d/b.sources=Types: deb\nURIs: http://used.example/debian\nSuites: bookworm\n'
case_ one-line 'http://mirror.example/debian\t' \
  'sources.list=# deb http://commented.example/debian bookworm main\ndeb-src http://src.example/debian bookworm main\ndeb http://mirror.example/debian bookworm main contrib\n'
case_ one-line-options 'https://mirror.example/debian\t/etc/apt/keyrings/school.gpg' \
  'sources.list.d/school.list=deb [arch=amd64 signed-by=/etc/apt/keyrings/school.gpg] https://mirror.example/debian bookworm main\n'
case_ other-releases-only '(none)' \
  'sources.list=deb http://mirror.example/debian trixie main\ndeb http://mirror.example/debian bookworm-updates main\n' \
  'sources.list.d/a.sources=Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm-backports\n'
case_ nothing '(none)'

