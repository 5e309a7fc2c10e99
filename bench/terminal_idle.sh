#!/usr/bin/env bash
# Start-up time of the real program in a tmux pane (launch until "Your name = " shows) and the
# CPU time it uses while it waits 5 s for a key (utime + stime from /proc, in clock ticks).
# Usage: bench/terminal_idle.sh [PROGRAM] [TERM]   (default: build/spotentry, xterm-256color)
set -euo pipefail
program=$(realpath "${1:-build/spotentry}")
term=${2:-xterm-256color}
socket="spotentry-bench-$$"
folder=$(mktemp -d)
conf="$folder/tmux.conf"
printf 'set -g status off\nset -g remain-on-exit on\n' > "$conf"
socket_path=""
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$folder"
}
trap cleanup EXIT

mkdir "$folder/work"
start=$(date +%s%N)
tmux -L "$socket" -f "$conf" new-session -d -x 80 -y 25 \
  "cd '$folder/work' && TERM='$term' exec '$program'"
socket_path=$(tmux -L "$socket" display -p '#{socket_path}')
until tmux -L "$socket" capture-pane -p | grep -q 'Your name = '; do sleep 0.005; done
shown=$(date +%s%N)
echo "start-up to first prompt: $(( (shown - start) / 1000000 )) ms (TERM=$term)"

pid=$(tmux -L "$socket" display -p '#{pane_pid}')
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 5
after=$(ticks)
echo "CPU while waiting 5 s for a key: $(( after - before )) ticks of 1/$(getconf CLK_TCK) s"
