#!/usr/bin/env bash
# The manual page renders without a warning, and documents every option the program's help
# texts name (the main help and each command's).
#   manual_page_test.sh PROGRAM PAGE
set -euo pipefail
program=$1 page=$2
. "$(dirname "$0")/sample_run.sh"

warnings=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail $'man warns about the page:\n'"$warnings"

# Options as the page writes them: \- for every hyphen.
rendered=$(MANWIDTH=200 man -P cat -l "$page" 2>/dev/null)
helps=$("$program" --help)
for command in check export summary; do
  if command_help=$("$program" "$command" --help 2>/dev/null); then
    helps+=$'\n'"$command_help"
  fi
done
missing=
for option in $(grep -oE '(^|[ [,|])--?[A-Za-z][A-Za-z-]*' <<<"$helps" | grep -oE -- '--?[A-Za-z][A-Za-z-]*' | sort -u); do
  grep -qE -- "(^|[^A-Za-z-])$option([^A-Za-z-]|$)" <<<"$rendered" || missing+=" $option"
done
[ -z "$missing" ] || fail "the manual page does not document:$missing"
echo "manual page checked"
