#!/usr/bin/env bash
# Signs Windows files in place with Authenticode (SHA-256) when the release is
# to be signed; scripts/release.sh calls it for the programs and the MSIs,
# makensis for each installer and uninstaller it writes.
#   QUOTIENTLING_SIGN_PFX            the certificate and key, a PKCS#12 file
#   QUOTIENTLING_SIGN_PASSWORD_FILE  a file holding the PKCS#12 password
#   QUOTIENTLING_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server (optional)
# The password goes from its file to osslsigncode (-readpass), never onto a
# command line that "ps" shows, and is never printed.
# Usage: sign.sh FILE...
set -euo pipefail

die() { echo "sign.sh: $*" >&2; exit 1; }
: "${QUOTIENTLING_SIGN_PFX:?sign.sh: QUOTIENTLING_SIGN_PFX is not set}"
: "${QUOTIENTLING_SIGN_PASSWORD_FILE:?sign.sh: QUOTIENTLING_SIGN_PASSWORD_FILE is not set}"
[ -r "$QUOTIENTLING_SIGN_PFX" ] || die "cannot read the certificate $QUOTIENTLING_SIGN_PFX"
[ -r "$QUOTIENTLING_SIGN_PASSWORD_FILE" ] || die "cannot read the password file $QUOTIENTLING_SIGN_PASSWORD_FILE"

timestamp=()
[ -z "${QUOTIENTLING_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$QUOTIENTLING_SIGN_TIMESTAMP_URL")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for file in "$@"; do
  [ -f "$file" ] || die "no file $file"
  # osslsigncode writes a signed copy; the file is replaced only by a
  # complete one.
  signed=$scratch/$(basename "$file")
  rm -f "$signed"
  if ! osslsigncode sign -pkcs12 "$QUOTIENTLING_SIGN_PFX" -readpass "$QUOTIENTLING_SIGN_PASSWORD_FILE" \
      -h sha256 -n Quotientling "${timestamp[@]}" -in "$file" -out "$signed" >"$scratch/log" 2>&1; then
    cat "$scratch/log" >&2
    die "could not sign $file"
  fi
  chmod --reference="$file" "$signed"
  mv -f "$signed" "$file"
done
