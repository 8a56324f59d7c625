#!/bin/sh
# The Debian source package, as a Debian packager meets it: in a clean clone
# of the commit, dpkg-source builds it and dpkg-buildpackage builds the
# binary package from it (running the installed course's checks), lintian
# finds nothing in either, and the package holds the same files, with the
# same modes and owners, and the same fields (the size apart) as the one
# make package built in BUILD_DIR.
# Usage: debian_build.sh SOURCE_DIR BUILD_DIR [JOBS]
# Exits 77 (skipped) outside a git checkout.
set -eu
src=$(realpath "$1") build=$(realpath "$2") jobs=${3:-4}
check="$src/tests/install/check_install.py"
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
tmp=$(mktemp -d /tmp/trigcourse-debian.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
git clone -q --shared --no-checkout "$src" "$tmp/trigcourse"
git -C "$tmp/trigcourse" checkout -q --detach "$(git -C "$src" rev-parse HEAD)"
git -C "$src" diff --quiet HEAD -- || echo "note: the checkout has changes not committed; this builds the commit"
fail=0

(cd "$tmp" && dpkg-source -b trigcourse >/dev/null)
"$check" lintian "$tmp"/trigcourse_*.dsc || fail=1
(cd "$tmp/trigcourse" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b >"$tmp/build.log" 2>&1) ||
  { tail -n 40 "$tmp/build.log" >&2; echo "FAIL: dpkg-buildpackage" >&2; exit 1; }
grep -E "tests passed|tests failed" "$tmp/build.log" || { echo "FAIL: dh_auto_test ran no test" >&2; fail=1; }
"$check" lintian "$tmp"/trigcourse_*.changes || fail=1

deb=$(ls "$tmp"/trigcourse_*.deb)
ours=$(ls "$build"/trigcourse_*.deb)
files() { dpkg-deb -c "$1" | awk '$6 != "./" { print $1, $2, $6 }' | sort -k3; }
# One line a field (continuation lines joined), in name order.
fields() {
  dpkg-deb -f "$1" | awk 'NF == 0 { next } /^[ \t]/ { f = f "\\n" $0; next } { if (f != "") print f; f = $0 } END { print f }' |
    grep -v '^Installed-Size:' | sort
}
files "$deb" >"$tmp/debian.files"; files "$ours" >"$tmp/ours.files"
fields "$deb" >"$tmp/debian.fields"; fields "$ours" >"$tmp/ours.fields"
for what in files fields; do
  if ! diff -u "$tmp/ours.$what" "$tmp/debian.$what" >&2; then
    echo "FAIL: the package's $what differ between make package (-) and dpkg-buildpackage (+)" >&2
    fail=1
  fi
done
[ $fail = 1 ] || echo "dpkg-buildpackage builds the package make package builds: $(wc -l <"$tmp/ours.files") entries"
exit $fail
