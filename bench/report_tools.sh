#!/usr/bin/env bash
# The report commands on large generated reports, beside `wc -l` (the file read once) and an awk
# monthly mean of the same file: wall time and peak resident memory, medians of RUNS runs, each
# with its ratio to wc -l's time. Output goes to /dev/null. Then summary's memory on a report
# whose months never repeat and on one that goes round 100 months. `network` is not in the
# table: its k needs several observers, and these reports hold one (bench/network_maker makes
# a network's reports).
# Usage: bench/report_tools.sh [BUILD]   (BUILD holds spotentry and report_maker)
#   SIZES="10 1000"   report sizes in MB      RUNS=5   runs of each program
#   FOLDER=/tmp       where the reports are made (and removed again)
#   BASELINE=/path/spotentry   adds rows for another build of the program
set -euo pipefail
build=${1:-build-bench}
sizes=${SIZES:-10 1000}
runs=${RUNS:-5}
program=$(realpath "$build/spotentry")
maker="$build/report_maker"
[ -x "$maker" ] || { echo "bench/report_tools.sh: no $maker (configure with -DSPOTENTRY_BENCHMARKS=ON)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench/report_tools.sh: needs GNU time (/usr/bin/time)" >&2; exit 2; }

folder=$(mktemp -d "${FOLDER:-/tmp}/spotentry-report-tools-XXXXXX")
trap 'rm -rf "$folder"' EXIT

# The monthly mean of R = 10g + s over the days that give both, by the header's month: the
# work a user of awk would do on a report.
awk_mean='
/^For the month of:/ { month = $5 " " $6; next }
/ \| / {
  split($0, piece, " [|] ")
  n = split(piece[1], f, " ")
  if (n >= 8 && f[1] ~ /^[0-9]+$/ && f[n - 6] != "-" && f[n - 5] != "-") {
    sum[month] += 10 * f[n - 6] + f[n - 5]; days[month]++
  }
}
END { for (m in sum) printf "%s %.1f\n", m, sum[m] / days[m] }'

# measure NAME FILE COMMAND...: one run, "NAME seconds kilobytes status" on standard output.
measure() {
  local name=$1 file=$2 start end status=0
  shift 2
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$folder/rss" "$@" "$file" >/dev/null 2>&1 || status=$?
  end=$EPOCHREALTIME
  echo "$name $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$folder/rss") $status"
}

# table FILE LABEL: every program RUNS times, in rounds, then the table of medians.
table() {
  local file=$1 label=$2 results="$folder/results"
  : >"$results"
  local names=() commands=()
  add() { names+=("$1"); commands+=("$2"); }
  add "wc -l" "wc -l"
  add "spotentry check --quiet" "$program check --quiet"
  add "spotentry export --csv" "$program export --csv"
  add "spotentry export --json" "$program export --json"
  add "spotentry summary --json" "$program summary --json"
  if [ -n "${BASELINE:-}" ]; then
    local base
    base=$(realpath "$BASELINE")
    add "baseline check --quiet" "$base check --quiet"
    add "baseline export --csv" "$base export --csv"
    add "baseline export --json" "$base export --json"
    add "baseline summary --json" "$base summary --json"
  fi
  command -v mawk >/dev/null && add "mawk, monthly mean R" "mawk $awk_mean"
  command -v gawk >/dev/null && add "gawk, monthly mean R" "gawk $awk_mean"
  cat "$file" >/dev/null  # in the page cache for every program alike
  for ((run = 0; run < runs; ++run)); do
    for i in "${!names[@]}"; do
      echo "$label: ${names[$i]} (run $((run + 1)) of $runs) ..." >&2
      if [[ ${commands[$i]} == *awk\ * ]]; then
        measure "$i" "$file" "${commands[$i]%% *}" "$awk_mean"
      else
        # shellcheck disable=SC2086  # the command's words are meant to split
        measure "$i" "$file" ${commands[$i]}
      fi >>"$results"
    done
  done
  echo
  echo "$label, medians of $runs runs, output to /dev/null"
  echo
  echo "| program | wall, s | peak RSS, MB | ratio to wc -l | exit status |"
  echo "|---|---|---|---|---|"
  for i in "${!names[@]}"; do
    awk -v i="$i" -v name="${names[$i]}" '
      $1 == "0" { floor[++f] = $2 }
      $1 == i { time[++n] = $2; rss[n] = $3; status = $4 }
      function median(a, m,    j, k, t) {
        for (j = 2; j <= m; ++j) { t = a[j]; for (k = j - 1; k >= 1 && a[k] > t; --k) a[k + 1] = a[k]; a[k + 1] = t }
        return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
      }
      END {
        t = median(time, n); r = median(rss, n); w = median(floor, f)
        printf "| %s | %.3f | %.1f | %.1fx | %s |\n", name, t, r / 1024, t / w, status
      }' "$results"
  done
}

for size in $sizes; do
  echo "making a report of $size MB ..." >&2
  made=$("$maker" "$folder/distinct.RAW" "$size")
  table "$folder/distinct.RAW" "$size MB report ($made; no month twice)"
  rm -f "$folder/distinct.RAW"
done

# summary's memory: flat in the number of lines, at most 1 KB per distinct month.
largest=${sizes##* }
echo
echo "summary --json, peak memory on $largest MB reports (one run each)"
echo
echo "| report | header blocks | distinct months | wall, s | peak RSS, MB |"
echo "|---|---|---|---|---|"
for months in 0 100; do
  made=$("$maker" "$folder/summary.RAW" "$largest" "$months")
  blocks=${made##*days, }
  blocks=${blocks%% header*}
  distinct=$([ "$months" -eq 0 ] && echo "$blocks" || echo "$months")
  read -r _ seconds kilobytes _ < <(measure 0 "$folder/summary.RAW" "$program" summary --json)
  echo "| $largest MB | $blocks | $distinct | $seconds | $(awk -v k="$kilobytes" 'BEGIN { printf "%.1f", k / 1024 }') |"
  rm -f "$folder/summary.RAW"
done
