#!/usr/bin/env bash
# check's and summary's wall time and peak resident memory on a report of a few very long header
# blocks, where a piece of the file is a whole block: BLOCKS blocks of MB_EACH MB, every day line
# with a wrong Wolf number and every day keyed again and again (two problems a line for check, a
# warning for summary), check without --quiet, the output to /dev/null. Medians of RUNS runs.
# Usage: bench/long_blocks.sh [BUILD]   (BUILD holds spotentry and report_maker)
#   BLOCKS=2 MB_EACH=500 (may have a fraction) RUNS=3 FOLDER=/tmp
set -euo pipefail
build=${1:-build-bench}
program=$(realpath "$build/spotentry")
blocks=${BLOCKS:-2}
mb_each=${MB_EACH:-500}
runs=${RUNS:-3}
[ -x /usr/bin/time ] || { echo "bench/long_blocks.sh: needs GNU time (/usr/bin/time)" >&2; exit 2; }
folder=$(mktemp -d "${FOLDER:-/tmp}/spotentry-long-blocks-XXXXXX")
trap 'rm -rf "$folder"' EXIT

echo "making the report ..." >&2
"$build/report_maker" "$folder/one.RAW" 1 >/dev/null
# The first header block of a generated report, its day lines given a wrong W.
head -n 10 "$folder/one.RAW" >"$folder/header"
python3 - "$folder/header" "$folder/long.RAW" "$blocks" "$mb_each" <<'PY'
import sys
header = open(sys.argv[1], 'rb').read()
days = b''.join(b'%4d   G      0930     4    14    99     2     2     5     9 | ABCD | \r\n' % d
                for d in range(1, 32))
chunk = days * ((4 << 20) // len(days))
with open(sys.argv[2], 'wb') as out:
    for _ in range(int(sys.argv[3])):
        out.write(header)
        cycles = int(float(sys.argv[4]) * (1 << 20)) // len(days)
        for _ in range(cycles // (len(chunk) // len(days))):
            out.write(chunk)
        out.write(days * (cycles % (len(chunk) // len(days))))
PY
cat "$folder/long.RAW" >/dev/null  # in the page cache

: >"$folder/rows"
for command in "check" "summary --json"; do
  : >"$folder/times"
  for ((run = 0; run < runs; ++run)); do
    echo "$command (run $((run + 1)) of $runs) ..." >&2
    status=0
    # shellcheck disable=SC2086  # the command's words are meant to split
    /usr/bin/time -f '%e %M' -o "$folder/rss" "$program" $command "$folder/long.RAW" >/dev/null \
      2>"$folder/err" || status=$?
    echo "$(tail -n 1 "$folder/rss") $status" >>"$folder/times"
  done
  sort -n "$folder/times" | awk -v m="$runs" -v c="$command" 'NR == int((m + 1) / 2) {
    printf "| spotentry %s | %.2f | %.1f | %s |\n", c, $1, $2 / 1024, $3 }' >>"$folder/rows"
done
echo
echo "$blocks header blocks of $mb_each MB ($(stat -c %s "$folder/long.RAW") bytes), medians of $runs runs"
echo
echo "| command | wall, s | peak RSS, MB | exit status |"
echo "|---|---|---|---|"
cat "$folder/rows"
