#!/usr/bin/env bash
# How much processor time the game takes in a real window: runs it under Xvfb in each situation
# and prints the CPU time the game and the X server used per second of wall time.
#
#   still      --bench-scene still: nothing moves, the loop at the display's rate
#   animated   --bench-scene animated: every tile turns, 20 frames per second
#   game       the game's own scene (the main menu) left alone: still, it runs no frames
#   touched    the game's own scene with the mouse button held down on it: 60 frames a second
#   play       station 5 running, nobody touching it: a frame each time the time ring moves a pixel
#   paused     station 5 with its pause dialog open
#   menu       the main menu of a player twelve stations in (the rate button's halo blinks)
#   map        the map of the same player, left alone
#
#   tools/measure-cpu.sh [BUILD_DIR] [SECONDS] [SITUATION...]
#       (defaults: build/default, 10, all eight)
#
# SIZE=WxH in the environment sets the window's size (540x960 unless told), and the X screen's
# to hold it: SIZE=3840x2160 measures a 4K screen.
#
# A still screen, the game's idle menu and a paused game included, should stay below 0.2% of one
# core; untouched play below 5%.
#
# Needs xvfb. The game draws through OpenGL, which on a machine without a GPU is Mesa's llvmpipe
# on the CPU, as players without a graphics card would have it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
seconds="${2:-10}"
shift $(( $# > 2 ? 2 : $# ))
situations=("$@")
size="${SIZE:-540x960}"
[[ "$size" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "SIZE must be WxH, not '$size'" >&2; exit 2; }
screen="$(( BASH_REMATCH[1] > 1280 ? BASH_REMATCH[1] : 1280 ))x$(( BASH_REMATCH[2] > 1024 ? BASH_REMATCH[2] : 1024 ))"
[ ${#situations[@]} -gt 0 ] || situations=(still animated game touched play paused menu map)
game="$build/src/zarnelo"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is missing (apt-get install xdotool)" >&2; exit 2; }

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
work="$(mktemp -d)"
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

cpu_ns() { # processor time of all threads of a process, in nanoseconds (finer than clock ticks)
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
}

for scene in "${situations[@]}"; do
    data="$work/$scene.data" # each situation starts from its own settings
    mkdir -p "$data"
    case "$scene" in
        still | animated) options=(--bench-scene "$scene") ;;
        game | touched) options=() ;;
        play | paused | menu | map)
            # A player twelve stations in, who has seen every explanation: the game starts at once.
            "$build/src/settings-file" "$data" 12 >/dev/null
            case "$scene" in
                play) options=(--station 5 --seed 3) ;;
                paused) options=(--station 5 --seed 3 --window pause) ;;
                menu) options=() ;;
                map) options=(--window map) ;;
            esac ;;
        *) echo "no situation '$scene': still, animated, game, touched, play, paused, menu or map" >&2; exit 2 ;;
    esac
    DISPLAY=":$display" "$game" "${options[@]}" --size "$size" --data-dir "$data" >"$work/$scene.log" 2>&1 &
    game_pid=$!
    sleep 2 # start-up, the first frames and the GL driver's warm-up are not what we measure
    kill -0 "$game_pid" 2>/dev/null || { echo "the game stopped:" >&2; cat "$work/$scene.log" >&2; exit 1; }
    if [ "$scene" = touched ]; then
        # A press on the background, below the title: it holds no button.
        window="$(DISPLAY=":$display" xdotool search --sync --pid "$game_pid" | head -1)"
        DISPLAY=":$display" xdotool mousemove --window "$window" 40 460 mousedown 1
    fi
    game0="$(cpu_ns "$game_pid")"
    x0="$(cpu_ns "$xvfb")"
    start="$(date +%s.%N)"
    sleep "$seconds"
    game1="$(cpu_ns "$game_pid")"
    x1="$(cpu_ns "$xvfb")"
    end="$(date +%s.%N)"
    [ "$scene" = touched ] && DISPLAY=":$display" xdotool mouseup 1
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    awk -v s="$scene" -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v t0="$start" -v t1="$end" 'BEGIN {
        wall = t1 - t0
        printf "%-8s game %6.2f%% of one core, Xvfb %6.2f%% (%.1f s)\n", s, 100 * g / 1e9 / wall, 100 * x / 1e9 / wall, wall
    }'
done
