#!/usr/bin/env bash
# Builds the browser version with emscripten: the site in build/web/ (open
# build/web/index.html through any web server, see the README), the build
# itself in build/wasm/. Only the site is built unless other build arguments
# are given ("--target all" builds the core's tests for node as well).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh web

# Debian's emscripten runs its optimiser with node, which finds Debian's
# node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(--target web)
build=build/wasm site=$PWD/build/web node=()
# QUOTIENTLING_NODE: another node for emscripten's optimiser and the core's
# tests (make test checks Debian's own this way, scripts/debian-node.sh);
# that build goes beside the real one, build/wasm-node<major>/, its site in it.
if [ -n "${QUOTIENTLING_NODE:-}" ]; then
  build=build/wasm-node$("$QUOTIENTLING_NODE" -p 'process.versions.node.split(".")[0]')
  site=$PWD/$build/site
  export EM_NODE_JS=$QUOTIENTLING_NODE
  node=(-DNODE="$QUOTIENTLING_NODE")
fi
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DQUOTIENTLING_WERROR=ON \
  -DQUOTIENTLING_BUILD_UI=OFF -DQUOTIENTLING_WEB_SITE_DIR="$site" "${node[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
echo "built ${site#"$PWD"/}/"
