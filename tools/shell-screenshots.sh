#!/usr/bin/env bash
# Pictures of the application shell's windows in both languages, as a player would see them:
# the window in the play screen's place, the settings window, the pause dialog, the about window
# and the parental gate, in portrait, and the about window in landscape. Headless, with SDL's
# software renderer, so the pictures are the same on every machine.
#
#   tools/shell-screenshots.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/default, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
out="${2:-docs/screenshots}"
game="$build/src/zarnelo"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 2; }
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

shot() { # name, size, options... (over station 2: station 1 begins with its tutorial, which keeps
           # the settings closed)
    local name="$1" size="$2"
    shift 2
    SDL_RENDER_DRIVER=software "$game" --headless --frames 3 --size "$size" --data-dir "$data" --station 2 \
        --screenshot "$out/$name.png" "$@" 2>/dev/null
}
for lang in hu en; do
    shot "start-$lang" 720x1280 --lang "$lang"
    for window in settings pause about gate; do
        shot "$window-$lang" 720x1280 --lang "$lang" --window "$window"
    done
    shot "about-landscape-$lang" 1280x720 --lang "$lang" --window about
done
echo "written to $out"
