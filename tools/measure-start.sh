#!/usr/bin/env bash
# How long the game takes to put its first complete frame on the screen: from the moment the
# program is loaded to its first present (SDL_RenderPresent, or SDL_UpdateWindowSurfaceRects on
# the software renderer), in a real window under Xvfb, on station 5 at once (a player twelve
# stations in). Prints the median, the fastest and the slowest of RUNS launches (9 unless told).
#
#   tools/measure-start.sh [BUILD_DIR] [RUNS] [SIZE]      (defaults: build/default, 9, 1280x800)
#
# SDL_RENDER_DRIVER in the environment chooses the renderer, as for the game. A small library
# preloaded into the game notes the time of the first present; it is built here with gcc.
# Needs xvfb and gcc.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
runs="${2:-9}"
size="${3:-1280x800}"
game="$build/src/zarnelo"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
command -v gcc >/dev/null || { echo "gcc is missing (apt-get install gcc)" >&2; exit 2; }

work="$(mktemp -d)"
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

cat >"$work/first-present.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static struct timespec loaded;
static int presented;

__attribute__((constructor)) static void Loaded(void) { clock_gettime(CLOCK_MONOTONIC, &loaded); }

static void Presenting(void) {
    if (presented++) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(stderr, "first-present-ms %.1f\n",
            (now.tv_sec - loaded.tv_sec) * 1e3 + (now.tv_nsec - loaded.tv_nsec) / 1e6);
}

void SDL_RenderPresent(void *renderer) {
    static void (*next)(void *);
    if (!next) next = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    Presenting();
    next(renderer);
}

int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int count) {
    static int (*next)(void *, const void *, int);
    if (!next) next = (int (*)(void *, const void *, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    Presenting();
    return next(window, rects, count);
}
EOF
gcc -O2 -shared -fPIC -o "$work/first-present.so" "$work/first-present.c" -ldl

for _ in $(seq "$runs"); do
    rm -rf "$work/data" && mkdir -p "$work/data" && "$build/src/settings-file" "$work/data" 12 >/dev/null
    DISPLAY=":$display" LD_PRELOAD="$work/first-present.so" "$game" \
        --data-dir "$work/data" --size "$size" --station 5 --seed 3 --frames 1 >"$work/run.log" 2>&1 || {
        echo "the game failed:" >&2
        cat "$work/run.log" >&2
        exit 1
    }
    awk '/^first-present-ms/ { print $2 }' "$work/run.log" >>"$work/times"
done
sort -n "$work/times" | awk -v size="$size" '{ t[NR] = $1 } END {
    printf "first complete frame at %s: median %.1f ms (fastest %.1f, slowest %.1f, %d runs)\n",
        size, t[int((NR + 1) / 2)], t[1], t[NR], NR
}'
