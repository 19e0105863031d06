#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./dev.sh play [game options]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build, run every test, the web page's
#                                  in headless Chromium included
#   ./dev.sh package               install what is missing, build, make the Debian package and
#                                  check it with lintian
#   ./dev.sh web                   install what is missing, build the game as a web page in build/web
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ clang cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libopenal-dev librsvg2-dev libcairo2-dev
  libfontconfig-dev fonts-dejavu-core fonts-comfortaa libgtest-dev libbenchmark-dev libclang-rt-14-dev
  libxml2-utils xvfb xauth xdotool python3 desktop-file-utils appstream man-db dpkg-dev file lintian
  ffmpeg) # ffmpeg: the developer tools only (--video, --gif); the game itself never needs it

# The web page's: Debian's emscripten, the tools to fetch and unpack Debian's source packages of
# the libraries it links, the fonts it carries, and what draws its icons (the desktop's SVG renderer).
WEB_PACKAGES=(emscripten cmake ninja-build dpkg-dev xz-utils bzip2 fonts-dejavu-core fonts-comfortaa
  gcc pkg-config librsvg2-dev libcairo2-dev)
# The browser tests': Chromium and Debian's websocket client to drive it over its DevTools protocol.
BROWSER_TEST_PACKAGES=(chromium python3-websocket)

install_missing() { # packages...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() { # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

mode="${1:-}"
[ $# -gt 0 ] && shift
case "$mode" in
  play)
    install_missing "${PACKAGES[@]}"
    build default
    exec build/default/src/zarnelo "$@"
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    build default
    ctest --preset default -j "$(nproc)"
    build sanitize
    ctest --preset sanitize -j "$(nproc)"
    build fuzz
    tools/fuzz/run-all.sh build/fuzz
    install_missing "${WEB_PACKAGES[@]}" "${BROWSER_TEST_PACKAGES[@]}"
    tools/web/build.sh
    tools/web/browser-tests.py build/web build/default
    ;;
  package)
    install_missing "${PACKAGES[@]}"
    build default
    (cd build/default && cpack)
    deb="$(ls -t build/default/zarnelo_*.deb | head -1)"
    lintian --info "$deb"
    echo "The package: $deb"
    ;;
  web)
    install_missing "${WEB_PACKAGES[@]}"
    tools/web/build.sh
    ;;
  *)
    echo "usage: ./dev.sh play [game options] | ./dev.sh test | ./dev.sh package | ./dev.sh web" >&2
    exit 2
    ;;
esac
