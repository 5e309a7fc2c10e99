#!/usr/bin/env bash
# Checks for the tools and libraries a step needs and, run as root, installs what is missing with
# apt-get; otherwise prints the exact command and stops.
#   ensure-deps.sh build   what building, installing and running the program need
#   ensure-deps.sh test    that, and what the tests need as well
set -euo pipefail
step=${1:-test}

packages=()
need() { # need PACKAGE TEST-COMMAND...
  local package=$1; shift
  if ! "$@" >/dev/null 2>&1; then packages+=("$package"); fi
}
has_file() { [ -e "$1" ]; }

# Building and running.
need g++ command -v g++
need cmake command -v cmake
need make command -v make
need libncurses-dev has_file /usr/include/ncursesw/curses.h

if [ "$step" = test ]; then
  need libgtest-dev has_file /usr/include/gtest/gtest.h
  need libbenchmark-dev has_file /usr/include/benchmark/benchmark.h
  need tmux command -v tmux
  # The file-safety tests: a file size limit on a child (prlimit) and its system calls (strace).
  need util-linux command -v prlimit
  need strace command -v strace
  # The terminal descriptions the end-to-end tests run under.
  need ncurses-base has_file /lib/terminfo/x/xterm-256color
  need ncurses-base has_file /lib/terminfo/s/screen
fi

if [ ${#packages[@]} -eq 0 ]; then exit 0; fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${packages[*]} ..." >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${packages[@]}" >&2
else
  echo "Missing: ${packages[*]}. Install them with:" >&2
  echo "  sudo apt-get install -y ${packages[*]}" >&2
  exit 1
fi
