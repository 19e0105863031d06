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
cp build/wasm/src/index.js build/wasm/src/index.wasm build/wasm/src/index.data tools/web/page/index.html \
  tools/web/page/manifest.webmanifest build/web/
# The installed page's icons: the desktop's, drawn by the project's own SVG renderer (a native tool).
cp assets/icon/Zarnelo.svg build/web/icon.svg
cc -O2 -o build/wasm/render-svg tools/render-svg/render-svg.c $(pkg-config --cflags --libs librsvg-2.0 cairo)
for size in 128 256 512; do
  build/wasm/render-svg assets/icon/Zarnelo.svg "build/web/icon-$size.png" "$size"
done
# The offline worker carries a stamp of this build's files, so a browser sees a new build as new.
stamp="$(cat build/web/index.* build/web/manifest.webmanifest | sha256sum | cut -c1-16)"
sed "s/ZARNELO_BUILD/$stamp/" tools/web/page/sw.js >build/web/sw.js
echo "The page: build/web/index.html (serve it: cd build/web && python3 -m http.server)"
