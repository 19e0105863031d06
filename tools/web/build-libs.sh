#!/usr/bin/env bash
# Builds the C libraries the game links in the browser (SDL2, SDL2_ttf with freetype, SDL2_image
# with libpng, zlib and libjpeg) for wasm with Debian's emscripten, from Debian's own source packages.
#   tools/web/build-libs.sh CACHE
# CACHE keeps the sources and the installed libraries (CACHE/prefix) between runs; a library is
# built again only when its pinned version changes. The system's apt setup is not touched: the
# source index lives in CACHE/apt.
set -euo pipefail

cache="$(realpath -m "$1")"
mkdir -p "$cache"
prefix="$cache/prefix"
jobs="${ZARNELO_WEB_JOBS:-4}"

# Source package and its upstream version. Debian's revision is left free so that a security
# update of the same release still builds; the cache records the full version it was built from.
# In link order reversed: each is built after what it needs.
PINNED=(
  "zlib 1.2.13.dfsg zlib"
  "libpng1.6 1.6.39 libpng"
  "freetype 2.12.1+dfsg freetype"
  "libsdl2 2.26.5+dfsg sdl2"
  "libsdl2-ttf 2.20.1+dfsg sdl2_ttf"
  "libjpeg-turbo 2.1.5 libjpeg"
  "libsdl2-image 2.6.3+dfsg sdl2_image"
)

# A deb-src line for the archive and suite of the system's own Debian deb line, in either of
# apt's two formats.
archive_line() {
  local f uri="" suite=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri="$(awk '/^URIs:/ {print $2; exit}' "$f")"
    suite="$(awk '/^Suites:/ {print $2; exit}' "$f")"
    [ -n "$uri" ] && [ -n "$suite" ] && break
  done
  if [ -z "$uri" ] || [ -z "$suite" ]; then
    read -r uri suite < <(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i+1); exit }')
  fi
  [ -n "$uri" ] && [ -n "$suite" ] || { echo "error: no Debian archive in the apt sources" >&2; exit 1; }
  echo "deb-src $uri $suite main"
}

apt_opts() {
  echo -o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache" -o Debug::NoLocking=1
}

fetched_version() { # package -> full Debian version in the source index
  # shellcheck disable=SC2046
  apt-cache $(apt_opts) showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

update_index() {
  mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
  archive_line > "$cache/apt/sources.list"
  # shellcheck disable=SC2046
  apt-get $(apt_opts) update > "$cache/apt/update.log" 2>&1 ||
    { cat "$cache/apt/update.log" >&2; exit 1; }
}

# Unpacks the source package into CACHE/src/PACKAGE-VERSION (Debian's patches applied) and prints
# that folder.
source_dir() { # package upstream-version
  local full
  full="$(fetched_version "$1")"
  case "$full" in
    "$2"-* | *:"$2"-*) ;;
    *) echo "error: the archive has $1 $full, not $2" >&2; exit 1 ;;
  esac
  local dir="$cache/src/$1-${full#*:}"
  if [ ! -f "$dir.unpacked" ]; then
    rm -rf "$dir" "$cache/dl/$1"
    mkdir -p "$cache/dl/$1" "$cache/src"
    # shellcheck disable=SC2046
    (cd "$cache/dl/$1" && apt-get $(apt_opts) source --download-only "$1=$full" >/dev/null 2>&1 &&
      dpkg-source -x ./*.dsc "$dir" >/dev/null 2>&1) || { echo "error: cannot fetch $1 $full" >&2; exit 1; }
    touch "$dir.unpacked"
  fi
  echo "$dir"
}

cmake_configure() { # source-dir build-dir cmake-options...
  local src="$1" bld="$2"
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1
}

cmake_lib() { # source-dir build-dir cmake-options...
  cmake_configure "$@"
  cmake --build "$2" -j "$jobs" >>"$2.log" 2>&1
  cmake --install "$2" >>"$2.log" 2>&1
}

build_zlib() { # source-dir build-dir
  # zlib's CMake wants a win32 resource file the Debian source leaves out: three commands by hand.
  mkdir -p "$2" "$prefix/lib" "$prefix/include"
  (cd "$2" && emcc -O2 -DHAVE_UNISTD_H -c "$1"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c &&
    emar rcs "$prefix/lib/libz.a" ./*.o)
  cp "$1/zlib.h" "$1/zconf.h" "$prefix/include/"
}

build_libpng() {
  cmake_lib "$1" "$2" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_freetype() {
  # Its own copy of zlib would clash with ours at link time.
  cmake_lib "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_sdl2() {
  cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_sdl2_ttf() {
  cmake_lib "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_libjpeg() {
  # The plain C library alone: no SIMD (wasm has none of its assembly), no TurboJPEG or Java
  # interface, none of its command-line tools. CMake's type-size check misreads emscripten's
  # objects: wasm32's sizes are given.
  cmake_configure "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  cmake --build "$2" -j "$jobs" --target jpeg-static >>"$2.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$2/libjpeg.a" "$prefix/lib/"
  cp "$1/jpeglib.h" "$1/jerror.h" "$1/jmorecfg.h" "$2/jconfig.h" "$prefix/include/"
}

build_sdl2_image() {
  # PNG and JPEG: the art arrives as pixels from the browser; PNG is the only file format read,
  # and a shared picture is written as a JPEG, as on every other platform.
  cmake_lib "$1" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

update_index
# Each library's stamp names the versions it was built from and on: a change rebuilds it and
# everything after it.
chain=""
for entry in "${PINNED[@]}"; do
  read -r pkg upstream lib <<<"$entry"
  src="$(source_dir "$pkg" "$upstream")"
  chain="$chain $(basename "$src")"
  stamp="$cache/built/$lib"
  if [ "$(cat "$stamp" 2>/dev/null)" != "$chain" ]; then
    echo "Building $(basename "$src") for wasm"
    rm -rf "$cache/build/$lib"
    mkdir -p "$cache/build" "$cache/built"
    "build_$lib" "$src" "$cache/build/$lib" || { echo "error: building $lib failed, see $cache/build/$lib.log" >&2; exit 1; }
    echo "$chain" > "$stamp"
  fi
done
