#!/usr/bin/env bash
# The review gallery: every screen of the game rendered headless in the main window sizes (phone
# and desktop, portrait and landscape) and in both languages, into one folder with an index.html
# that shows them side by side. SDL's software renderer draws them, so the pictures are the same on
# every machine. Each screen starts from fresh settings, or from those of a player who has completed
# the stations up to `progress` and seen every info popup (the build's settings-file tool).
#
#   tools/gallery.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/default, build/gallery)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
out="${2:-build/gallery}"
game="$build/src/zarnelo"
settings_file="$build/src/settings-file"
[ -x "$game" ] && [ -x "$settings_file" ] || { echo "no game at $game: build it first (./dev.sh test or cmake --build --preset default)" >&2; exit 2; }
mkdir -p "$out"
rm -f "$out"/*.png
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sizes=(480x800 720x1280 1280x720 1920x1080 3840x2160)
langs=(hu en)

failed=0
shot() { # name, frames, options...
    local name="$1" frames="$2"
    shift 2
    for size in "${sizes[@]}"; do
        for lang in "${langs[@]}"; do
            local data="$work/$name-$size-$lang"
            rm -rf "$data"
            mkdir -p "$data"
            [ -z "${progress:-}" ] || "$settings_file" "$data" "$progress"
            if ! SDL_RENDER_DRIVER=software "$game" --headless --seed 7 --frames "$frames" --size "$size" \
                --lang "$lang" --data-dir "$data" --screenshot "$out/$name-$size-$lang.png" "$@" \
                >"$work/log" 2>&1; then
                echo "FAILED: $name $size $lang: $(tail -1 "$work/log")" >&2
                failed=1
            fi
        done
    done
}

# name        frames options
shot start    90     # what a new player sees first: the main menu
shot menu     3      --window menu --players 2
shot map      60     --window map # a new player's: only the first station open
progress=12 shot map-progress 60 --window map # twelve stations done, the thirteenth next
shot play     240    --station 2 # a station that opens with no info popup over it
shot play-2p  240    --station 2 --players 2
progress=29 shot bricks 240 --station 30 # its info popups seen
shot table    130    --table # bricks, a ×5 mark under running water, pieces over their shadows
shot shop     700    --table # the shop in the header, showing what the points buy
shot timeup   3300   --station 2 # the time bar nearly empty
shot gameover 11000  --station 2 # three lives run out
shot settings 3      --station 2 --window settings
shot pause    3      --station 2 --window pause
shot info     240    --station 7 # the info popup the brick's first station opens with
shot about    3      --window about
shot rate     60     --window rate # the map's offers after a completed station
shot share    60     --window share
shot gate     3      --window gate

# The tutorial, a picture a step and one of the game it starts, clicked through by recorded runs.
tutorial="$work/tutorial"
size_options=() lang_options=()
for size in "${sizes[@]}"; do size_options+=(--size "$size"); done
for lang in "${langs[@]}"; do lang_options+=(--lang "$lang"); done
if python3 tools/tutorial-screenshots.py --build "$build" --out "$tutorial" "${size_options[@]}" \
    "${lang_options[@]}" >"$work/log" 2>&1; then
    for f in "$tutorial"/*.png; do # SIZE-LANG-stepNN.png, named as the other screens are
        base="$(basename "$f" .png)"
        mv "$f" "$out/tutorial-${base##*-}-${base%-*}.png"
    done
else
    echo "FAILED: tutorial: $(tail -1 "$work/log")" >&2
    failed=1
fi

# The index: one row a screen, one column a size and language.
{
    echo '<!doctype html><meta charset="utf-8"><title>Zarnelo gallery</title>'
    echo '<style>body{font-family:sans-serif;background:#333;color:#eee}img{max-height:360px;margin:4px;'
    echo 'border:1px solid #777;vertical-align:top}h2{margin:24px 4px 4px}</style>'
    for name in $(ls "$out"/*.png | sed 's|.*/||; s|-[0-9]*x[0-9]*-[a-z]*\.png$||' | sort -u); do
        echo "<h2>$name</h2>"
        for size in "${sizes[@]}"; do
            for lang in "${langs[@]}"; do
                f="$name-$size-$lang.png"
                [ -f "$out/$f" ] && echo "<a href=\"$f\"><img src=\"$f\" title=\"$f\"></a>"
            done
        done
    done
} >"$out/index.html"
echo "gallery written to $out/index.html"
exit "$failed"
