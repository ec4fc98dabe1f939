#!/usr/bin/env bash
# Builds what users download, into build/release-pkg/:
#   quotientling_<version>_<arch>.deb               the Debian package
#   Quotientling-<version>-setup-x64.exe / -x86.exe  the Windows installers
#   Quotientling-<version>-x64.msi / -x86.msi        the same for software distribution
#   Quotientling-<version>-x64.zip / -x86.zip        each Windows program alone
#   Quotientling-<version>-web.zip                  the browser version, for any static web server
#   SHA256SUMS                                      the checksums of all of them
# The version is the project's (CMakeLists.txt); "make test" checks the result.
#
# Reproducible: every file depends only on the sources of the commit. Times
# come from SOURCE_DATE_EPOCH, by default the time of the last commit.
#
# Signed when QUOTIENTLING_SIGN_PFX and QUOTIENTLING_SIGN_PASSWORD_FILE are
# set (scripts/sign.sh): the programs, the installers and their uninstallers,
# and the MSIs. The Windows files are packed by scripts/package-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

die() { echo "release.sh: $*" >&2; exit 1; }

bash scripts/install-deps.sh release

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    die "not a git checkout: set SOURCE_DATE_EPOCH to the release's time (seconds since 1970)"
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || die "SOURCE_DATE_EPOCH is not a number: $SOURCE_DATE_EPOCH"
export SOURCE_DATE_EPOCH
# Dates written into archives are local time; the same everywhere.
export TZ=UTC
umask 022

if [ -n "${QUOTIENTLING_SIGN_PFX:-}" ] || [ -n "${QUOTIENTLING_SIGN_PASSWORD_FILE:-}" ]; then
  [ -n "${QUOTIENTLING_SIGN_PFX:-}" ] && [ -n "${QUOTIENTLING_SIGN_PASSWORD_FILE:-}" ] ||
    die "set both QUOTIENTLING_SIGN_PFX and QUOTIENTLING_SIGN_PASSWORD_FILE, or neither"
  echo "signing with $QUOTIENTLING_SIGN_PFX"
else
  echo "unsigned: QUOTIENTLING_SIGN_PFX and QUOTIENTLING_SIGN_PASSWORD_FILE are not set"
fi

out=build/release-pkg
tree=$out/linux
stage=$out/stage
jobs=$(nproc)
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.exe "$out"/*.msi "$out"/*.zip "$out"/SHA256SUMS
rm -rf "$stage"
mkdir -p "$stage"
# For the test that releases the same sources again elsewhere.
echo "$SOURCE_DATE_EPOCH" >"$stage/source-date-epoch"

# Built with the flags a Debian package build uses: hardening (lintian looks
# for it) and source paths kept out of the program (-ffile-prefix-map).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DQUOTIENTLING_WERROR=ON \
  -DQUOTIENTLING_BUILD_TESTS=OFF -DQUOTIENTLING_RELEASE_TESTS=ON -DQUOTIENTLING_RELEASE_DIR="$PWD/$out" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${launcher[@]}" >/dev/null
cmake --build "$tree" -j"$jobs"
version=$(cat "$tree/packaging/version")

# CPack lays out the package; dpkg-deb packs it again with owner root, files
# in name order and no time later than SOURCE_DATE_EPOCH, which CPack's own
# archive does not promise.
rm -rf "$tree/cpack"
cpack --config "$tree/CPackConfig.cmake" -B "$PWD/$tree/cpack" >/dev/null
deb_name=$(basename "$tree"/cpack/quotientling_"$version"_*.deb)
dpkg-deb -R "$tree/cpack/$deb_name" "$tree/cpack/root"
dpkg-deb --root-owner-group -Zxz --build "$tree/cpack/root" "$out/$deb_name" >/dev/null

bash scripts/build-windows.sh
for arch in x64 x86; do
  case $arch in
    x64) build=build/windows-x86_64 ;;
    x86) build=build/windows-i686 ;;
  esac
  # What the packages are made from, kept for the release tests that pack
  # them again (signing, reproducibility).
  mkdir -p "$stage/$arch"
  cp "$build/Quotientling.exe" "$build/win32/generated/program.ico" "$build/close_running.dll" "$stage/$arch/"
  bash scripts/package-windows.sh "$out" "$tree/packaging" "$arch" "$stage/$arch"
done

# The browser version: the site of build/web/, every file with the time
# SOURCE_DATE_EPOCH and the same modes, packed in name order.
bash scripts/build-web.sh
rm -rf "$stage/web"
cp -R build/web "$stage/web"
find "$stage/web" -type d -exec chmod 0755 {} + -o -type f -exec chmod 0644 {} +
find "$stage/web" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
web_zip=$PWD/$out/Quotientling-$version-web.zip
(cd "$stage/web" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | zip -q -X -D "$web_zip" -@)

(cd "$out" && shopt -s nullglob && sha256sum -- *.deb *.exe *.msi *.zip >SHA256SUMS)
echo "release $version in $out:"
ls -1 "$out" | grep -E '\.(deb|exe|msi|zip)$|^SHA256SUMS$' | sed 's/^/  /'
