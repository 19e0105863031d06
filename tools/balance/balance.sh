#!/usr/bin/env bash
# Remakes the difficulty curve: docs/balance.csv (a row a station) and docs/balance.png
# (completion rate and mean game time by station), from 200 simulated games a station. Build
# first; the options after the build folder go to zarnelo-balance (tools/balance/main.cpp lists them):
#   cmake --build --preset default && tools/balance/balance.sh [build/default] [--games N ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/default}"
shift || true
balance="$build/tools/balance/zarnelo-balance"
render="$build/src/render-svg"
for tool in "$balance" "$render"; do
  [ -x "$tool" ] || { echo "no $tool: build it first" >&2; exit 1; }
done
svg="$(mktemp --suffix=.svg)"
trap 'rm -f "$svg"' EXIT
"$balance" --games 200 "$@" --csv docs/balance.csv --svg "$svg"
"$render" "$svg" docs/balance.png
echo "docs/balance.csv, docs/balance.png"
