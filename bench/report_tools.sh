#!/usr/bin/env bash
# The report commands on large generated reports, beside `wc -l` (the file read once) and an awk
# monthly mean of the same file: wall time and peak resident memory, medians of RUNS runs, each
# with its ratio to wc -l's time. Output goes to /dev/null. Then `network` beside `summary` on
# the reports of a network (bench/network_maker: its k needs several observers, and the large
# reports hold one), and summary's memory on a report whose months never repeat and on one that
# goes round 100 months.
# Usage: bench/report_tools.sh [BUILD]   (BUILD holds spotentry, report_maker and network_maker)
#   SIZES="10 1000"   report sizes in MB      RUNS=5   runs of each program
#   OBSERVERS=100 YEARS=30   the network's size (0 observers: no network table)
#   FOLDER=/tmp       where the reports are made (and removed again)
#   BASELINE=/path/spotentry   adds rows for another build of the program
set -euo pipefail
build=${1:-build-bench}
sizes=${SIZES:-10 1000}
runs=${RUNS:-5}
program=$(realpath "$build/spotentry")
maker="$build/report_maker"
network_maker="$build/network_maker"
for made_by in "$maker" "$network_maker"; do
  [ -x "$made_by" ] || { echo "bench/report_tools.sh: no $made_by (configure with -DSPOTENTRY_BENCHMARKS=ON)" >&2; exit 2; }
done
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

# measure NAME COMMAND...: one run over the files in `inputs`, "NAME seconds kilobytes status"
# on standard output.
measure() {
  local name=$1 start end status=0
  shift
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$folder/rss" "$@" "${inputs[@]}" >/dev/null 2>&1 || status=$?
  end=$EPOCHREALTIME
  echo "$name $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$folder/rss") $status"
}

# table LABEL COMMAND...: wc -l and every spotentry command named (with the baseline's, and
# awk's monthly mean) RUNS times over the files in `inputs`, in rounds, then the table of medians.
table() {
  local label=$1 results="$folder/results"
  shift
  : >"$results"
  local names=() commands=() command base
  add() { names+=("$1"); commands+=("$2"); }
  add "wc -l" "wc -l"
  for command in "$@"; do add "spotentry $command" "$program $command"; done
  if [ -n "${BASELINE:-}" ]; then
    base=$(realpath "$BASELINE")
    for command in "$@"; do add "baseline $command" "$base $command"; done
  fi
  command -v mawk >/dev/null && add "mawk, monthly mean R" "mawk $awk_mean"
  command -v gawk >/dev/null && add "gawk, monthly mean R" "gawk $awk_mean"
  cat "${inputs[@]}" >/dev/null  # in the page cache for every program alike
  for ((run = 0; run < runs; ++run)); do
    for i in "${!names[@]}"; do
      echo "$label: ${names[$i]} (run $((run + 1)) of $runs) ..." >&2
      if [[ ${commands[$i]} == *awk\ * ]]; then
        measure "$i" "${commands[$i]%% *}" "$awk_mean"
      else
        # shellcheck disable=SC2086  # the command's words are meant to split
        measure "$i" ${commands[$i]}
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
  inputs=("$folder/distinct.RAW")
  table "$size MB report ($made; no month twice)" \
    "check --quiet" "export --csv" "export --json" "summary --json"
  rm -f "$folder/distinct.RAW"
done

# network combines many observers' reports: on a generated network, beside summary.
if [ "${OBSERVERS:-100}" -gt 0 ]; then
  echo "making a network ..." >&2
  mkdir "$folder/network"
  made=$("$network_maker" "$folder/network" "${OBSERVERS:-100}" "${YEARS:-30}")
  inputs=("$folder/network"/*.RAW)
  table "Network of ${OBSERVERS:-100} observers over ${YEARS:-30} years ($made)" \
    "summary --json" "network --json"
  rm -rf "$folder/network"
fi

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
  inputs=("$folder/summary.RAW")
  read -r _ seconds kilobytes _ < <(measure 0 "$program" summary --json)
  echo "| $largest MB | $blocks | $distinct | $seconds | $(awk -v k="$kilobytes" 'BEGIN { printf "%.1f", k / 1024 }') |"
  rm -f "$folder/summary.RAW"
done
