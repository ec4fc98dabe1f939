#!/usr/bin/env bash
# Signing a release: with a throw-away certificate authority and code-signing
# certificate, the Windows files are packed again as "make release" packs
# them when a certificate is given. Every program, installer and MSI then
# carries an Authenticode SHA-256 signature that verifies against that
# authority, and so does the uninstaller the installer writes (installed in
# wine); a signed file altered afterwards fails; the password is never shown.
# Usage: signing.sh PACKAGING_DIR STAGE_DIR
#   (PACKAGING_DIR: CMake's packaging/, STAGE_DIR: what release.sh packed, one
#   folder per architecture). Run inside a wine session
#   (tests/harness/wine-session.sh run -- ...).
source "$(dirname "$0")/../harness/harness.sh"
packaging=$1 stage=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
: "${WINEPREFIX:?run inside tests/harness/wine-session.sh run}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
work=$scratch

# The authority, and a code-signing certificate it issued, with its key in a
# PKCS#12 file whose password sits in a file of its own.
ca=$work/ca
mkdir "$ca"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quotientling Test CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
  -keyout "$ca/ca.key" -out "$ca/ca.pem" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=Quotientling Test Signer" \
  -keyout "$ca/signer.key" -out "$ca/signer.csr" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$ca/ext"
openssl x509 -req -in "$ca/signer.csr" -CA "$ca/ca.pem" -CAkey "$ca/ca.key" -CAcreateserial -days 2 \
  -extfile "$ca/ext" -out "$ca/signer.pem" 2>/dev/null
password=$(openssl rand -hex 12)
printf '%s' "$password" >"$ca/password"
openssl pkcs12 -export -inkey "$ca/signer.key" -in "$ca/signer.pem" -certfile "$ca/ca.pem" \
  -passout file:"$ca/password" -out "$ca/signer.p12"

export QUOTIENTLING_SIGN_PFX=$ca/signer.p12 QUOTIENTLING_SIGN_PASSWORD_FILE=$ca/password
unset QUOTIENTLING_SIGN_TIMESTAMP_URL
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
out=$work/out
for arch in x64 x86; do
  bash "$root/scripts/package-windows.sh" "$out" "$packaging" "$arch" "$stage/$arch" >"$work/pack-$arch.log" 2>&1 ||
    { cat "$work/pack-$arch.log" >&2; fail "packing $arch with a certificate failed"; }
  ! grep -qF "$password" "$work/pack-$arch.log" || fail "packing $arch printed the password"
done
version=$(cat "$packaging/version")

verifies() { osslsigncode verify -CAfile "$ca/ca.pem" -in "$1" >"$work/verify.log" 2>&1; }

signed=()
for arch in x64 x86; do
  unzip -q -o "$out/Quotientling-$version-$arch.zip" -d "$work/zip-$arch"
  signed+=("$work/zip-$arch/Quotientling.exe" "$out/Quotientling-$version-setup-$arch.exe"
    "$out/Quotientling-$version-$arch.msi")
done

# The uninstaller exists only once the installer has run.
installed=$WINEPREFIX/drive_c/Program\ Files/Quotientling
code=0; wine_run 180 "$out/Quotientling-$version-setup-x64.exe" /S || code=$?
if [ "$code" -eq 0 ] && [ -f "$installed/uninstall.exe" ]; then
  cp "$installed/uninstall.exe" "$work/uninstall-x64.exe"
  signed+=("$work/uninstall-x64.exe")
  cmp -s "$installed/Quotientling.exe" "$work/zip-x64/Quotientling.exe" ||
    fail "the installed program is not the signed one"
else
  fail "the signed installer (exit code $code) did not install its uninstaller"
fi

for file in "${signed[@]}"; do
  if ! verifies "$file"; then
    cat "$work/verify.log" >&2
    fail "$(basename "$file"): the signature does not verify"
  elif ! grep -qi 'digest algorithm *: *sha256' "$work/verify.log"; then
    fail "$(basename "$file"): not signed with SHA-256"
  fi
done

# One byte changed in the middle of a signed program and of a signed MSI.
for file in "$work/zip-x64/Quotientling.exe" "$out/Quotientling-$version-x64.msi"; do
  altered=$work/altered-$(basename "$file")
  cp "$file" "$altered"
  offset=$(($(stat -c %s "$altered") / 2))
  byte=$(od -An -tu1 -j"$offset" -N1 "$altered" | tr -d ' ')
  printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$altered" bs=1 seek="$offset" conv=notrunc 2>/dev/null
  ! verifies "$altered" || fail "$(basename "$file") altered after signing still verifies"
done

row_end
[ "$failed" -gt 0 ] || ok "signed and verified: ${#signed[@]} files; altered files rejected"
