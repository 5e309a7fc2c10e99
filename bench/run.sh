#!/usr/bin/env bash
# Runs every benchmark program of a build folder made with -DSPOTENTRY_BENCHMARKS=ON.
set -euo pipefail
build=${1:-build-bench}
shopt -s nullglob
found=0
for program in "$build"/*_bench; do
  found=1
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done
[ "$found" -eq 1 ] || echo "no benchmark programs in $build" >&2
