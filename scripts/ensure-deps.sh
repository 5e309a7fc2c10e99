#!/usr/bin/env bash
# Checks for the tools and libraries a step needs and, run as root, installs what is missing with
# apt-get; otherwise prints the exact command and stops.
#   ensure-deps.sh build   what building, installing and running the program need
#   ensure-deps.sh package that, and what `make package` needs (dpkg-shlibdeps, file)
#   ensure-deps.sh test    all of that, and what the tests need as well
set -euo pipefail
step=${1:-test}

packages=()
need() { # need PACKAGE TEST-COMMAND...
  local package=$1; shift
  if ! "$@" >/dev/null 2>&1; then packages+=("$package"); fi
}
has_file() { [ -e "$1" ]; }
has_glob() { compgen -G "$1" >/dev/null; }

# Building and running.
need g++ command -v g++
need cmake command -v cmake
need make command -v make
need libncurses-dev has_file /usr/include/ncursesw/curses.h

if [ "$step" = package ] || [ "$step" = test ]; then
  need dpkg-dev command -v dpkg-shlibdeps
  need file command -v file
fi

if [ "$step" = test ]; then
  # The packaging tests: the package checked, the manual page rendered.
  need lintian command -v lintian
  need man-db command -v man
  need groff-base command -v groff
  need bash-completion has_file /usr/share/bash-completion/bash_completion
  need libgtest-dev has_file /usr/include/gtest/gtest.h
  need libbenchmark-dev has_file /usr/include/benchmark/benchmark.h
  need tmux command -v tmux
  # The file-safety tests: a file size limit on a child (prlimit) and its system calls (strace).
  need util-linux command -v prlimit
  need strace command -v strace
  # The layout check of the sources.
  need clang-format command -v clang-format
  # The fuzz programs: clang and its libFuzzer runtime.
  need clang command -v clang++
  need libclang-rt-dev has_glob '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a'
  # The terminal descriptions the end-to-end tests run under.
  need ncurses-base has_file /lib/terminfo/x/xterm-256color
  need ncurses-base has_file /lib/terminfo/s/screen
  need ncurses-base has_file /lib/terminfo/x/xterm
  need ncurses-base has_file /lib/terminfo/t/tmux-256color
  need ncurses-base has_file /lib/terminfo/l/linux
  need ncurses-base has_file /lib/terminfo/r/rxvt
  need ncurses-base has_file /lib/terminfo/v/vt100
  # The summary's SVG chart is rendered to PNG, whose pixels the test reads.
  need librsvg2-bin command -v rsvg-convert
  need zlib1g-dev has_file /usr/include/zlib.h
  # The network's web page: checked by tidy, loaded and photographed by headless Chromium.
  need tidy command -v tidy
  need chromium command -v chromium
  # The network's benchmark measures peak memory with GNU time.
  need time has_file /usr/bin/time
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
