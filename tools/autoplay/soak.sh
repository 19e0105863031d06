#!/usr/bin/env bash
# Plays many two-player games with the autoplayer, four at a time, and lists every game whose log
# shows an internal error ("ERROR-"), a sanitizer report or a signal. Stations 20 to 45 in turn,
# portrait and landscape sizes in turn, goals complete and gameover in turn, a seed of its own for
# each game. Build first (the sanitize build finds the most):
#   cmake --build --preset sanitize && tools/autoplay/soak.sh [GAMES] [BUILD_DIR] [OUT_DIR] [FIRST]
# FIRST numbers the first game (0 unless given), so a second run can go on with new games.
# A failed game keeps its log and recording in OUT_DIR (the recording carries the station, the
# players and the language: replay it with zarnelo --replay and a fresh --data-dir made by
# settings-file DIR 45).
set -euo pipefail
cd "$(dirname "$0")/../.."
games="${1:-1000}"
build="${2:-build/sanitize}"
out="${3:-$(mktemp -d -t zarnelo-soak.XXXXXX)}"
first="${4:-0}"
autoplay="$build/tools/autoplay/zarnelo-autoplay"
settings="$build/src/settings-file"
for tool in "$autoplay" "$settings"; do
  [ -x "$tool" ] || { echo "no $tool: build it first" >&2; exit 1; }
done
mkdir -p "$out"
export autoplay settings out
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

play() {
  local i="$1"
  local sizes=(1080x1920 1920x1080 720x1280 1280x800 540x960 2560x1440)
  local goals=(complete gameover)
  local station=$((20 + i % 26)) size="${sizes[i % 6]}" goal="${goals[(i / 26) % 2]}"
  local seed=$((7370097633282655676 - 7919 * i))
  local game="$out/$i" status=0
  mkdir -p "$game/data"
  "$settings" "$game/data" 45
  "$autoplay" --goal "$goal" --station "$station" --players 2 --lang en --seed "$seed" --size "$size" \
    --data-dir "$game/data" --record "$game/recording.txt" --max-frames 80000 2>"$game/log" || status=$?
  local fault=""
  if [ "$status" -gt 128 ]; then fault="signal $((status - 128))"
  elif grep -q -e 'ERROR-' -e 'runtime error' -e 'AddressSanitizer' -e 'LeakSanitizer' "$game/log"; then
    fault="$(grep -m1 -e 'ERROR-' -e 'runtime error' -e 'AddressSanitizer' -e 'LeakSanitizer' "$game/log")"
  fi
  local line="game $i: station $station, $size, $goal, seed $seed, exit $status"
  if [ -n "$fault" ]; then
    echo "$line: FAULT $fault"
  else
    [ "$status" -eq 0 ] || line="$line (goal not reached)"
    echo "$line"
    rm -rf "$game"
  fi
}
export -f play

seq "$first" $((first + games - 1)) | xargs -P4 -I{} bash -c 'play {}' | tee "$out/summary"
faults=$(grep -c ': FAULT ' "$out/summary" || true)
echo "$games games, $faults with a fault; logs of the faulty ones in $out"
[ "$faults" -eq 0 ]
