#!/usr/bin/env bash
# Unpacks the Debian package that `make package` built in PACKAGE_BUILD_DIR (the test
# package.build), runs the unpacked program, renders its manual page and checks the package
# with lintian.
#   deb_package_test.sh PACKAGE_BUILD_DIR VERSION
set -euo pipefail
package_build=$1 version=$2
. "$(dirname "$0")/sample_run.sh"

scratch=$(mktemp -d /tmp/spotentry-deb-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

deb=$package_build/spotentry_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb"

depends=$(dpkg-deb -f "$deb" Depends)
# The renderer needs only the terminfo library of ncurses; the C++ runtime is linked in.
for library in libc6 libtinfo6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
[[ $depends != *libstdc++* ]] || fail "Depends names the C++ runtime linked into the program: $depends"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/spotentry
file "$program" | grep ", stripped" >/dev/null || fail "the binary is not stripped: $(file "$program")"
[ "$("$program" --version)" = "spotentry $version" ] || fail "--version: $("$program" --version)"

replay_one_day "$program" "$scratch/obs" || fail "the replay ended with status $?"
grep -qxF "$ONE_DAY_LINE" "$scratch/obs/ABCD9601.RAW" || fail "the report lacks the day line"

page=$root/usr/share/man/man1/spotentry.1.gz
gzip -dc "$page" | grep "^\.TH SPOTENTRY 1 .* \"spotentry $version\"" >/dev/null ||
  fail "the manual page is not compressed or does not carry version $version"
rendered=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2>"$scratch/man.err")
[ ! -s "$scratch/man.err" ] || { cat "$scratch/man.err"; fail "man warns about the page"; }
grep -q "spotentry $version" <<<"$rendered" || fail "the rendered page does not show $version"

for doc in copyright changelog.gz README.md LICENSE; do
  [ -f "$root/usr/share/doc/spotentry/$doc" ] || fail "share/doc/spotentry/$doc is missing"
done
gzip -dc "$root/usr/share/doc/spotentry/changelog.gz" | head -1 | grep -F "spotentry ($version)" >/dev/null ||
  fail "the changelog does not start with version $version"

status=0
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"
echo "package $deb checked"
