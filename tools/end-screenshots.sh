#!/usr/bin/env bash
# The end panel's pictures for docs/screenshots: a completed station, a completion that breaks the
# station's record, and a game over, each in both languages, on a portrait and a landscape screen;
# and the map with the stars of four completed stations (map-stars.png).
# The autoplayer plays each game on that screen (station 2 completed, station 45 lost); its
# recording, played on past its end until the panel has come, is drawn by SDL's software renderer.
#
#   tools/end-screenshots.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/default, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
out="${2:-docs/screenshots}"
game="$build/src/zarnelo"
autoplay="$build/tools/autoplay/zarnelo-autoplay"
settings_file="$build/src/settings-file"
[ -x "$game" ] && [ -x "$autoplay" ] && [ -x "$settings_file" ] ||
    { echo "no game, autoplayer or settings-file in $build: build it first" >&2; exit 2; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() { # name, autoplayer's goal, station, records file or "", frames after the game's recording
    local name="$1" goal="$2" station="$3" records="$4" frames="$5"
    for lang in en hu; do
        for screen in portrait:540x960 landscape:960x540; do
            local size="${screen#*:}" shape="${screen%%:*}"
            local run="$work/$name-$lang-$shape"
            mkdir -p "$run/played" "$run/data"
            "$autoplay" --goal "$goal" --station "$station" --lang "$lang" --size "$size" --seed 7 \
                --data-dir "$run/played" --record "$run/replay.txt" 2> >(grep -v '^info:' >&2)
            for _ in $(seq "$frames"); do echo "frame 0.03125 ${size%x*} ${size#*x} 0"; done >>"$run/replay.txt"
            [ -z "$records" ] || printf '%s' "$records" >"$run/data/Records.xml"
            SDL_RENDER_DRIVER=software "$game" --headless --data-dir "$run/data" --replay "$run/replay.txt" \
                --screenshot "$out/end-$name-$lang-$shape.png" 2> >(grep -v '^info:\|^warning: Cannot find' >&2)
        done
    done
}

# Station 2 completed before with fewer points and one star: this game's score is a record.
earlier='<?xml version="1.0" encoding="utf-8"?>
<Records>
   <Station ID="2" Played="3" Completed="1" BestScore="3000" FewestPuts="30" ShortestTimeMs="40000" Stars="1" />
</Records>'
shot completed complete 2 "" 200
shot record complete 2 "$earlier" 200
shot gameover gameover 45 "" 80

# Four stations completed, with three stars, one and two twice.
mkdir -p "$work/map"
"$settings_file" "$work/map" 4
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Records>'
    for star in 1:3 2:1 3:2 4:2; do
        echo "   <Station ID=\"${star%:*}\" Played=\"1\" Completed=\"1\" BestScore=\"9000\" FewestPuts=\"30\" ShortestTimeMs=\"40000\" Stars=\"${star#*:}\" />"
    done
    echo '</Records>'
} >"$work/map/Records.xml"
SDL_RENDER_DRIVER=software "$game" --headless --frames 60 --size 540x960 --lang en --window map \
    --data-dir "$work/map" --screenshot "$out/map-stars.png" 2> >(grep -v '^info:' >&2)
ls "$out"/end-*.png "$out/map-stars.png"
