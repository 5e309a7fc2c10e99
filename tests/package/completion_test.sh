#!/usr/bin/env bash
# The bash completion offers the options and commands of the command line, and folders or
# files where an option takes one.
#   completion_test.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")
. "$(dirname "$0")/sample_run.sh"
[ -r /usr/share/bash-completion/bash_completion ] || fail "bash-completion is not installed"

scratch=$(mktemp -d /tmp/spotentry-completion-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/obs" "$scratch/old"
touch "$scratch/obs.keys" "$scratch/ABCD2611.RAW" "$scratch/obs/ABCD2612.RAW" \
  "$scratch/obs/ABCD2612.txt" "$scratch/obs/day.keys"

# completions LINE: what a Tab at the end of LINE offers, sorted, on one line.
completions() {
  (
    cd "$scratch"
    set +eu
    . /usr/share/bash-completion/bash_completion
    . "$completion"
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _spotentry spotentry "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "
  )
}

failures=0
while IFS='|' read -r line expected; do
  got=$(completions "$line")
  if [ "$got" != "$expected" ]; then
    echo "after '$line': expected '$expected', got '$got'" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
spotentry |check export help network summary 
spotentry s|summary 
spotentry --re|--record --replay 
spotentry -C o|obs old 
spotentry --directory ob|obs 
spotentry --replay obs|obs obs.keys 
spotentry -C obs ch|check 
spotentry -C obs check --|--help --quiet 
spotentry export -|--columns --csv --help --json --no-header --separator --sort --tsv -o 
spotentry summary --s|--seeing --strict --svg 
spotentry summary --k-method |all geometric mean ratio 
spotentry export --columns |
spotentry summary --json AB|ABCD2611.RAW 
spotentry check |ABCD2611.RAW obs old 
spotentry check o|obs obs.keys old 
spotentry -C obs check |ABCD2612.RAW 
spotentry --directory obs export --json AB|ABCD2612.RAW 
spotentry -C obs summary ABCD2612.t|ABCD2612.txt 
spotentry -C obs network --reference |ABCD2612.RAW ABCD2612.txt day.keys 
spotentry -C obs --replay d|day.keys 
spotentry network --k-method |all geometric mean ratio 
spotentry network --cl|--clip 
spotentry help |check export help network summary 
spotentry --status-pause |
CASES
[ "$failures" -eq 0 ] || fail "$failures completion cases"
echo "completion checked"
