#!/usr/bin/env bash
# Builds the game as a web page into build/web/ with Debian's emscripten:
#   tools/web/build.sh
# The libraries come from tools/web/build-libs.sh, cached in ZARNELO_WEB_CACHE (default
# ~/.cache/zarnelo-web), so only the first run builds them. Serve the folder with any static
# server, e.g. (cd build/web && python3 -m http.server).
set -euo pipefail
cd "$(dirname "$0")/../.."

cache="${ZARNELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zarnelo-web}"
# emcc's optimiser needs Debian's node modules, whatever node is first on the PATH.
export NODE_PATH=/usr/share/nodejs
tools/web/build-libs.sh "$cache"

emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNELO_TESTS=OFF \
  -DZARNELO_BENCH=OFF -DCMAKE_PREFIX_PATH="$cache/prefix" -DCMAKE_FIND_ROOT_PATH="$cache/prefix" \
  -DZARNELO_WEB_FONTS=/usr/share/fonts/truetype >/dev/null
cmake --build build/wasm -j "${ZARNELO_WEB_JOBS:-4}"

mkdir -p build/web
cp build/wasm/src/index.js build/wasm/src/index.wasm build/wasm/src/index.data tools/web/page/index.html build/web/
echo "The page: build/web/index.html (serve it: cd build/web && python3 -m http.server)"
