#!/usr/bin/env bash
# The node of this machine's Debian release, for a second run of the browser
# version's node part (scripts/test.sh): a fresh Debian 12 builds and tests
# with its own nodejs 18, a machine image may carry another node instead.
# Where the installed nodejs is of another major version than the release's,
# the release's nodejs and libnode packages, from the machine's own package
# sources, are unpacked into DIR, and DIR/node runs them (their built-in
# modules come from /usr/share/nodejs, the packages install-deps.sh installs
# for it). Prints the node to run; nothing when the installed one is the
# release's own.
# Usage: debian-node.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
dir=$(realpath -m "$1")
die() { echo "debian-node.sh: $*" >&2; exit 1; }

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || die "no VERSION_CODENAME in /etc/os-release"
show=$(apt-cache show "nodejs/$codename" 2>/dev/null) || die "no nodejs in the package lists of $codename"
version=$(sed -n 's/^Version: //p' <<<"$show" | head -n 1)
libnode=$(sed -n 's/^Depends: .*\b\(libnode[0-9]*\) (= .*/\1/p' <<<"$show" | head -n 1)
[ -n "$version" ] && [ -n "$libnode" ] || die "nodejs/$codename names no version or no libnode"

major() { sed -E 's/^([0-9]+:)?([0-9]+).*/\2/' <<<"$1"; }
installed=$(dpkg-query -W -f='${Version}' nodejs 2>/dev/null || true)
[ "$(major "$installed")" != "$(major "$version")" ] || exit 0

root=$dir/root
if [ "$(cat "$dir/version" 2>/dev/null)" != "$version" ] || [ ! -x "$root/usr/bin/node" ]; then
  rm -rf "$dir"
  mkdir -p "$dir/packages"
  (cd "$dir/packages" && apt-get download -qq "nodejs/$codename" "$libnode/$codename") ||
    die "could not download nodejs/$codename and $libnode/$codename"
  for package in "$dir"/packages/*.deb; do dpkg -x "$package" "$root"; done
  echo "$version" >"$dir/version"
fi
library=$(dirname "$(find "$root" -name 'libnode.so.*' -print -quit)")
cat >"$dir/node" <<EOF
#!/bin/sh
# nodejs $version of $codename, unpacked (scripts/debian-node.sh)
LD_LIBRARY_PATH=$library\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH} exec $root/usr/bin/node "\$@"
EOF
chmod +x "$dir/node"
missing=$(LD_LIBRARY_PATH=$library ldd "$root/usr/bin/node" "$library"/libnode.so.* | sed -n 's/^\t\(.*\) => not found$/\1/p' | sort -u)
[ -z "$missing" ] || die "nodejs $version needs libraries this machine does not have: $missing"
"$dir/node" -e 0 || die "nodejs $version from $dir does not start"
echo "$dir/node"
