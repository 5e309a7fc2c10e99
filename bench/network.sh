#!/usr/bin/env bash
# spotentry network on a generated network (bench/network_maker: OBSERVERS observers over YEARS
# years, one report file each), beside spotentry summary on the same files: wall time and peak
# resident memory, medians of RUNS runs, and network's time as a multiple of summary's. The CPU
# time (user and system, of every thread) is that of the median run: network shares its rounds
# out among threads, so it shows what the work costs on a machine with no core to spare.
# Usage: bench/network.sh [BUILD]   (BUILD holds spotentry and network_maker)
#   OBSERVERS=100 YEARS=30 RUNS=3 FOLDER=/tmp SEED=...
set -euo pipefail
build=${1:-build-bench}
program=$(realpath "$build/spotentry")
maker="$build/network_maker"
runs=${RUNS:-3}
[ -x "$maker" ] || { echo "bench/network.sh: no $maker (configure with -DSPOTENTRY_BENCHMARKS=ON)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench/network.sh: needs GNU time (/usr/bin/time)" >&2; exit 2; }
folder=$(mktemp -d "${FOLDER:-/tmp}/spotentry-network-XXXXXX")
trap 'rm -rf "$folder"' EXIT

echo "making the network ..." >&2
made=$("$maker" "$folder" "${OBSERVERS:-100}" "${YEARS:-30}" ${SEED:+"$SEED"})
cat "$folder"/*.RAW >/dev/null  # in the page cache for both alike

# One run of a command over every report: "seconds kilobytes cpu-seconds status".
once() {
  local start end status=0
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M %U %S' -o "$folder/rss" "$program" "$@" "$folder"/*.RAW >/dev/null 2>"$folder/err" ||
    status=$?
  end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$folder/rss" |
    awk '{ printf "%s %.2f", $1, $2 + $3 }') $status"
}

# Each command's words; the first row is the one the others are measured against.
commands=("summary --json" "network --json" "network --json --k-method all" "network --json --pilot N001"
  "network --json --weights inverse")
rows=""
for command in "${commands[@]}"; do
  : >"$folder/times"
  for ((run = 0; run < runs; ++run)); do
    echo "$command (run $((run + 1)) of $runs) ..." >&2
    # shellcheck disable=SC2086  # the command's words are meant to split
    once $command >>"$folder/times"
  done
  rows+="$command|$(sort -n "$folder/times" | awk -v m="$runs" 'NR == int((m + 1) / 2)')"$'\n'
done

echo
echo "Network of $made; medians of $runs runs, output to /dev/null"
echo
echo "| command | wall, s | CPU, s | peak RSS, MB | time / summary's | CPU / summary's | exit status |"
echo "|---|---|---|---|---|---|---|"
printf '%s' "$rows" | awk -F'|' '{
  split($2, m, " ")
  if (NR == 1) { base = m[1]; base_cpu = m[3] > 0 ? m[3] : 0.01 }
  printf "| spotentry %s | %.3f | %.2f | %.1f | %.2fx | %.2fx | %s |\n", $1, m[1], m[3], m[2] / 1024,
    m[1] / base, m[3] / base_cpu, m[4]
}'
