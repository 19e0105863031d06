#!/usr/bin/env bash
# The review gallery: every screen of the game rendered headless in the main window sizes (phone
# and desktop, portrait and landscape) and in both languages, into one folder with an index.html
# that shows them side by side. SDL's software renderer draws them, so the pictures are the same on
# every machine. Each screen starts from fresh settings.
#
#   tools/gallery.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/default, build/gallery)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
out="${2:-build/gallery}"
game="$build/src/zarnelo"
[ -x "$game" ] || { echo "no game at $game: build it first (./dev.sh test or cmake --build --preset default)" >&2; exit 2; }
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
shot play     240    --station 7
shot play-2p  240    --station 7 --players 2
shot bricks   240    --station 30
shot gameover 11000  --station 2 # three lives run out
shot settings 3      --station 7 --window settings
shot pause    3      --station 7 --window pause
shot info     3      --station 7 --window info
shot about    3      --window about
shot gate     3      --window gate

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
