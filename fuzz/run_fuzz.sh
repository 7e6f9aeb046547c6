#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS over a copy of its seed corpus, so that the inputs it
# finds never land in the source tree. An input that crashes is kept in ARTIFACTS.
# Usage: run_fuzz.sh TARGET CORPUS SECONDS ARTIFACTS
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 TARGET CORPUS SECONDS ARTIFACTS" >&2
  exit 2
fi
target=$1 corpus=$2 seconds=$3 artifacts=$4
name=$(basename "$target")
if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
  echo "fuzz: $name has no seed corpus in $corpus" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$corpus"/. "$work"/
mkdir -p "$artifacts"
status=0
"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" || status=$?
if [ "$status" -eq 0 ]; then
  echo "fuzz: $name passed ${seconds} s from $(ls "$corpus" | wc -l) seeds"
else
  echo "fuzz: $name FAILED (exit $status); the input is in $artifacts/" >&2
fi
exit "$status"
