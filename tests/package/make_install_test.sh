#!/usr/bin/env bash
# `make install DESTDIR=... PREFIX=/usr` puts exactly the expected files in place, the installed
# program runs, and `make uninstall` removes every one of them and nothing else. It installs
# with AS_PACKAGE=1 from the folder `make package` built (the test package.build), so the
# program is not built twice.
#   make_install_test.sh SOURCE_DIR INSTALL_BUILD_DIR VERSION
set -euo pipefail
source_dir=$1 install_build=$2 version=$3
. "$(dirname "$0")/sample_run.sh"

scratch=$(mktemp -d /tmp/spotentry-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mkdir -p "$root/usr/share/doc"
touch "$root/usr/share/doc/other-package"  # something that was there before

make -s -C "$source_dir" install DESTDIR="$root" PREFIX=/usr INSTALL_BUILD="$install_build" \
  AS_PACKAGE=1 >"$scratch/make.log" 2>&1 || { cat "$scratch/make.log"; fail "make install"; }
! grep -q "Building CXX" "$scratch/make.log" || fail "make install built the program again"

expected="usr/bin/spotentry
usr/share/bash-completion/completions/spotentry
usr/share/doc/other-package
usr/share/doc/spotentry/LICENSE
usr/share/doc/spotentry/README.md
usr/share/doc/spotentry/changelog.gz
usr/share/doc/spotentry/copyright
usr/share/man/man1/spotentry.1.gz"
installed=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail $'installed files differ:\n'"$installed"
while read -r path; do
  [[ $path == "$root/"* ]] || fail "the uninstall list names $path outside DESTDIR"
done <"$install_build/installed_files.txt"

[ "$("$root/usr/bin/spotentry" --version)" = "spotentry $version" ] || fail "--version"
replay_one_day "$root/usr/bin/spotentry" "$scratch/obs" || fail "the replay ended with status $?"
grep -qxF "$ONE_DAY_LINE" "$scratch/obs/ABCD9601.RAW" || fail "the report lacks the day line"
gzip -dc "$root/usr/share/man/man1/spotentry.1.gz" | grep "^\.TH SPOTENTRY 1 .* \"spotentry $version\"" >/dev/null ||
  fail "the installed manual page does not carry version $version"
bash -n "$root/usr/share/bash-completion/completions/spotentry" || fail "the completion file"

make -s -C "$source_dir" uninstall INSTALL_BUILD="$install_build" >"$scratch/make.log" 2>&1 ||
  { cat "$scratch/make.log"; fail "make uninstall"; }
left=$(cd "$root" && find . ! -type d | sed 's|^\./||')
[ "$left" = "usr/share/doc/other-package" ] || fail $'uninstall left or removed:\n'"$left"
[ ! -e "$root/usr/share/doc/spotentry" ] || fail "uninstall left share/doc/spotentry"
echo "make install and make uninstall checked"
