#!/usr/bin/env bash
# Types the same day line into spotentry and into the programs an observer might use instead,
# each in an 80x25 pseudo-terminal under TERM=xterm-256color, and prints one table of medians
# over 5 runs with each peer's ratio to spotentry. Peers that are missing are installed with
# apt-get when run as root, else left out.
# Usage: bench/pty.sh [BUILD]   (BUILD holds spotentry and pty_driver; default build-bench)
#   RUNS=5 IDLE=10 DAYS=10000   runs per program, seconds left idle, days of the long replay
#   BASELINE=/path/spotentry    adds a column for another build of the program
#   BASELINE_NAME=NAME          its heading (default: baseline)
#   ACCEPT_DAYS=5 ACCEPT_RUNS=3 days typed a run, and runs, for the accepting Enter's cost beyond
#                               its fsync (taken with `perf trace`; left out without perf)
#   PTY_CPUS_AWAKE=1            idle CPUs are kept polling while a program is measured (0: they
#                               halt, the way of earlier runs; see pty_driver --keep-cpus-awake)
#   PTY_DRIVER_OPTIONS=...      more pty_driver options for every program alike, e.g.
#                               "--wait spin --driver-cpu 3 --program-cpu 5"
set -euo pipefail
build=${1:-build-bench}
runs=${RUNS:-5}
idle=${IDLE:-10}
days=${DAYS:-10000}
driver="$build/pty_driver"
program=$(realpath "$build/spotentry")
# How every program is measured alike.
read -r -a harness <<<"${PTY_DRIVER_OPTIONS:-}"
[ "${PTY_CPUS_AWAKE:-1}" = 1 ] && harness+=(--keep-cpus-awake)
[ -x "$driver" ] || { echo "bench/pty.sh: no $driver (configure with -DSPOTENTRY_BENCHMARKS=ON)" >&2; exit 2; }

missing=()
command -v vim >/dev/null || missing+=(vim)
command -v dialog >/dev/null || missing+=(dialog)
command -v whiptail >/dev/null || missing+=(whiptail)
# perf times the accepting Enter's fsync (see the end).
[ "${ACCEPT_DAYS:-5}" -gt 0 ] && ! command -v perf >/dev/null && missing+=(linux-perf)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]} to compare with ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 && apt-get install -y -qq "${missing[@]}" >&2 ||
      echo "bench/pty.sh: could not install ${missing[*]}; comparing with what is there" >&2
  else
    echo "bench/pty.sh: ${missing[*]} missing (not root): left out of the table" >&2
  fi
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/files"
printf 'ABCD\r\nJane Observer\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n' \
  >"$folder/files/SPROFILE.DAT"

# One day line of the entry screen as an observer types it: the day, seeing, UT, g, s, W, ng,
# sg, ns and ss, each ended by Enter (the move to the next field), then a remark and Enter: 88
# keys. The peers get the same keys with a blank for each Enter, which would end their input.
remark='umbra split in group 2, faculae near the east limb, seeing 3.'
day_line="17\\r1\\r0930\\r3\\r12\\r42\\r2\\r1\\r8\\r4\\r$remark\\r"
peer_line=${day_line//\\r/ }
keys=$(printf '%b' "$day_line" | wc -c)
[ "$keys" -eq 88 ] || { echo "bench/pty.sh: the day line has $keys keys, not 88" >&2; exit 2; }

# The long replay: the month, the proposed report name, then the day again and again.
{
  printf 'jan 1996<Enter><Enter>'
  for ((day = 0; day < days; ++day)); do
    printf '%d<Enter>1<Enter>0930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>8<Enter>4<Enter>%s<Enter>\n' \
      $((day % 31 + 1)) "$remark"
  done
  printf '<Esc>'
} >"$folder/days.keys"

names=() commands=() prepares=() lines=()
add() { names+=("$1"); commands+=("$2"); prepares+=("$3"); lines+=("$4"); }
add spotentry "$program" 'jan 1996\r\r' "$day_line"
[ -n "${BASELINE:-}" ] && add "${BASELINE_NAME:-baseline}" "$(realpath "$BASELINE")" 'jan 1996\r\r' "$day_line"
# What a key costs before any program's work: the pty's round trip to a program that echoes it.
[ -x "$build/pty_echo" ] && add "pty_echo (the floor)" "$(realpath "$build/pty_echo")" '' "$peer_line"
command -v vim >/dev/null && add "vim -u NONE" "vim -u NONE" 'i' "$peer_line"
command -v dialog >/dev/null && add "dialog --inputbox" "dialog --inputbox Day 8 80" '' "$peer_line"
command -v whiptail >/dev/null && add "whiptail --inputbox" "whiptail --inputbox Day 8 80" '' "$peer_line"

results="$folder/results"
# The runs are taken in rounds, one run of each program a round, each round starting with the
# next program: the first program measured on a machine that was idle pays for waking it up
# (measured: the same build 11% slower in latency when first than when second).
count=${#names[@]}
for ((run = 0; run < runs; ++run)); do
  for ((k = 0; k < count; ++k)); do
    i=$(((k + run) % count))
    echo "measuring ${names[$i]} (run $((run + 1)) of $runs) ..." >&2
    # shellcheck disable=SC2086  # the command's words are meant to split
    "$driver" measure "${harness[@]}" --runs 1 --idle "$idle" --files-from "$folder/files" \
      --prepare "${prepares[$i]}" --type "${lines[$i]}" -- ${commands[$i]} |
      sed "s/^/$i /" >>"$results"
  done
done
for i in "${!names[@]}"; do
  if [ "${prepares[$i]}" = 'jan 1996\r\r' ]; then  # spotentry, or its baseline build
    echo "replaying $days days with ${names[$i]} ..." >&2
    "$driver" peak-memory --runs "$runs" --files-from "$folder/files" -- \
      "${commands[$i]}" --replay "$folder/days.keys" | sed "s/^/$i replay_/" >>"$results"
  fi
done

header="| figure |"
rule="|---|"
for name in "${names[@]}"; do header+=" $name |"; rule+="---|"; done
echo
echo "pty 80x25, TERM=xterm-256color, the same 88-key day line, medians of $runs runs;"
awake=$(awk '$2 == "cpus_awake" { print $3; exit }' "$results")
echo "idle CPUs $([ "${awake:-0}" = 1 ] && echo "kept polling" || echo "left to halt");" \
  "driver options: ${harness[*]:-none}"
echo "in brackets each program's ratio to spotentry"
echo
echo "$header"
echo "$rule"
row() { # row FIELD LABEL SCALE DECIMALS: each program's median over its runs
  awk -v field="$1" -v label="$2" -v scale="$3" -v decimals="$4" -v count="${#names[@]}" '
    $2 == field {
      if ($3 == "-") none[$1] = 1
      else { n[$1]++; values[$1, n[$1]] = $3 + 0 }
    }
    function median(i,    a, j, k, t, m) {
      m = n[i]
      for (j = 1; j <= m; ++j) a[j] = values[i, j]
      for (j = 2; j <= m; ++j) {
        t = a[j]
        for (k = j - 1; k >= 1 && a[k] > t; --k) a[k + 1] = a[k]
        a[k + 1] = t
      }
      return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    END {
      line = "| " label " |"
      for (i = 0; i < count; ++i) {
        if (!(i in n) || (i in none)) { line = line " - |"; continue }
        value[i] = median(i)
        cell = sprintf("%." decimals "f", value[i] / scale)
        if (i > 0 && (0 in value) && value[0] > 0) {
          cell = cell sprintf(" (%.2f)", value[i] / value[0])
        }
        line = line " " cell " |"
      }
      print line
    }' "$results"
}
row bytes_per_key "bytes to the terminal per typed key" 1 1
row bytes_per_move "bytes per move to the next field" 1 1
row latency_ms "key latency (key in, first byte out), ms" 1 3
for kind in typed move accept; do
  case $kind in
    typed) what="a typed character" ;;
    move) what="a move to the next field" ;;
    accept) what="the Enter that accepts the day" ;;
  esac
  row "latency_${kind}_median_ms" "latency of $what, median, ms" 1 3
  row "latency_${kind}_p90_ms" "latency of $what, 90th percentile, ms" 1 3
  row "latency_${kind}_max_ms" "latency of $what, maximum, ms" 1 3
done
row cpu_per_key_ms "CPU per typed key, ms" 1 3
row first_screen_ms "time to the first full screen, ms" 1 2
row peak_rss_kb "peak resident memory, MB" 1024 2
row idle_cpu_ms "CPU while idle for ${idle} s, ms" 1 2
row replay_peak_rss_kb "peak memory of a ${days}-day replay, MB" 1024 2

# The Enter that accepts a day puts the day on the disk before the next day is asked for: its
# latency is its fsync and the rest. `perf trace` times each fsync from the kernel's side (the
# program is not stopped, as under strace); each day's accept is paired with the fsync of its
# day, the last ACCEPT_DAYS of the run (the report's creation syncs come first).
accept_days=${ACCEPT_DAYS:-5}
accept_runs=${ACCEPT_RUNS:-3}
if [ "$accept_days" -gt 0 ] && command -v perf >/dev/null &&
  perf trace -e fsync -o /dev/null -- true 2>/dev/null; then
  several=""
  for ((day = 1; day <= accept_days; ++day)); do several+="$((day + 9))${day_line#17}"; done
  pairs="$folder/accepts"
  for ((run = 0; run < accept_runs; ++run)); do
    echo "timing the accepting Enter of $accept_days days (run $((run + 1)) of $accept_runs) ..." >&2
    perf trace -e fsync,fdatasync -o "$folder/syncs" -- "$driver" measure "${harness[@]}" --runs 1 --idle 0 \
      --accept-every 11 --files-from "$folder/files" --prepare 'jan 1996\r\r' --type "$several" \
      -- "$program" >"$folder/latencies"
    paste <(awk '$1 == "accept_latency_ms" { print $2 }' "$folder/latencies") \
      <(grep -o '( *[0-9.]* ms)' "$folder/syncs" | tr -d '()ms ' | tail -n "$accept_days") >>"$pairs"
  done
  echo
  echo "spotentry, the Enter that accepts a day, $accept_days days a run, $accept_runs runs (ms):"
  awk '
    function sort(a, m,    j, k, t) {
      for (j = 2; j <= m; ++j) { t = a[j]; for (k = j - 1; k >= 1 && a[k] > t; --k) a[k + 1] = a[k]; a[k + 1] = t }
    }
    function median(a, m) { sort(a, m); return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2 }
    NF == 2 { ++n; latency[n] = $1; sync[n] = $2; beyond[n] = $1 - $2; if ($1 - $2 > most) most = $1 - $2 }
    END {
      if (!n) { print "no accepting Enter paired with its fsync"; exit }
      printf "| latency, median | its fsync, median | beyond its fsync, median | beyond its fsync, maximum |\n"
      printf "|---|---|---|---|\n"
      printf "| %.3f | %.3f | %.3f | %.3f |\n", median(latency, n), median(sync, n), median(beyond, n), most
    }' "$pairs"
elif [ "$accept_days" -gt 0 ]; then
  echo "bench/pty.sh: perf trace does not run here: the accepting Enter's fsync is not timed" >&2
fi
