# Shared by the packaging tests: a replayed run of one day in a folder of its own.
#   replay_one_day BINARY FOLDER   runs BINARY -C FOLDER on a key script, leaves the report there

replay_one_day() {
  local binary=$1 folder=$2
  mkdir -p "$folder"
  printf 'ABCD\r\nJane Observer\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n' \
    > "$folder/SPROFILE.DAT"
  printf '%s' 'jan 1996<Enter><Enter>7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>8<Enter>4<Enter>faculae near limb<Enter><Esc>' \
    > "$folder/day.keys"
  "$binary" -C "$folder" --replay day.keys --clock '1996-01-31 21:05:09.50' </dev/null
}

# The day line the run above writes.
ONE_DAY_LINE=$'   7   G      0930     3    12    42     2     1     8     4 | ABCD |  faculae near limb\r'

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
