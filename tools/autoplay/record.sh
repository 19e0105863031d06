#!/usr/bin/env bash
# Makes the recorded games of tests/e2e/recordings again with the autoplayer: one for every
# NAME.options there (the autoplayer's options, --goal first). Build first:
#   cmake --build --preset default && tools/autoplay/record.sh [build/default]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/default}"
autoplay="$build/tools/autoplay/zarnelo-autoplay"
[ -x "$autoplay" ] || { echo "no autoplayer at $autoplay: build it first" >&2; exit 1; }
for options in tests/e2e/recordings/*.options; do
  name="${options%.options}"
  data="$(mktemp -d)"
  # shellcheck disable=SC2046
  "$autoplay" $(head -n1 "$options") --data-dir "$data" --record "$name.txt" 2> >(grep -v '^info:' >&2)
  rm -rf "$data"
  echo "$name.txt: $(grep -c '^frame' "$name.txt") frames"
done
