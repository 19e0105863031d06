#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded, repeatable number of inputs.
# libFuzzer adds the inputs it finds to its first corpus folder, so each target runs on a
# temporary copy of its seed corpus: the files in the repository never change. Inputs that
# crash a target are kept in <build>/fuzz-artifacts/.
set -euo pipefail
build_dir="$1"
here="$(dirname "$0")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
for target in "$build_dir"/tools/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$work/${name#fuzz_}"
  mkdir -p "$corpus"
  seeds="$here/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -R "$seeds/." "$corpus/"
  echo "fuzzing $name"
  "$target" -seed=1 -runs=200000 -max_len=4096 -artifact_prefix="$artifacts/$name-" "$corpus"
done
