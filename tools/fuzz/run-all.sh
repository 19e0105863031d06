#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded, repeatable number of inputs.
set -euo pipefail
build_dir="$1"
here="$(dirname "$0")"
for target in "$build_dir"/tools/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$here/corpus/${name#fuzz_}"
  echo "fuzzing $name"
  "$target" -seed=1 -runs=200000 -max_len=4096 "$corpus"
done
