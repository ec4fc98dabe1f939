#!/usr/bin/env bash
# Builds what users download, into build/release-pkg/:
#   quotientling_<version>_<arch>.deb               the Debian package
#   Quotientling-<version>-setup-x64.exe / -x86.exe  the Windows installers
#   Quotientling-<version>-x64.zip / -x86.zip        each Windows program alone
# The version is the project's (CMakeLists.txt); "make test" checks the result.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh release

out=build/release-pkg
tree=$out/linux
jobs=$(nproc)
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.exe "$out"/*.zip

# Built with the flags a Debian package build uses: hardening (lintian looks
# for it) and source paths kept out of the program.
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

rm -rf "$tree/cpack"
cpack --config "$tree/CPackConfig.cmake" -B "$PWD/$tree/cpack" >/dev/null
mv "$tree"/cpack/quotientling_"$version"_*.deb "$out/"

bash scripts/build-windows.sh
for arch in x64 x86; do
  case $arch in
    x64) build=build/windows-x86_64 ;;
    x86) build=build/windows-i686 ;;
  esac
  makensis -V2 -DSETTINGS="$PWD/$tree/packaging/installer-settings.nsh" -DARCH=$arch \
    -DPROGRAM="$PWD/$build/Quotientling.exe" -DICON="$PWD/$build/win32/generated/icon.ico" \
    -DOUTFILE="$PWD/$out/Quotientling-$version-setup-$arch.exe" win32/installer/quotientling.nsi
  zip -q -j -X "$out/Quotientling-$version-$arch.zip" "$build/Quotientling.exe"
done

echo "release $version in $out:"
ls -1 "$out" | grep -E '\.(deb|exe|zip)$' | sed 's/^/  /'
