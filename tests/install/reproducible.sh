#!/bin/sh
# Two builds of one commit give the same bytes: the Debian package built in
# a fresh clone of the commit, at another path and at another time, is the
# one in BUILD_DIR; and the web build archived again from a copy whose files
# have other times and modes is the archive in BUILD_DIR. With changes not
# committed, BUILD_DIR's package is not the commit's: a second clone is
# built instead and the two clones' packages are compared.
# Usage: reproducible.sh SOURCE_DIR BUILD_DIR WEB_DIR [JOBS]
# Exits 77 (skipped) outside a git checkout.
set -eu
src=$(realpath "$1") build=$(realpath "$2") web=$(realpath "$3") jobs=${4:-4}
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
commit=$(git -C "$src" rev-parse HEAD)
tmp=$(mktemp -d /tmp/trigcourse-reproducible.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail=0

# build_clone DIR: the commit's package, built in a clone at DIR; prints its path.
build_clone() {
  git clone -q --shared --no-checkout "$src" "$1"
  git -C "$1" checkout -q --detach "$commit"
  (cd "$1" && cmake --preset package >/dev/null && cmake --build --preset package -j "$jobs" >/dev/null &&
   cd build/package && cpack >/dev/null) >&2
  ls "$1"/build/package/trigcourse_*.deb
}

compare() {
  if cmp -s "$1" "$2"; then
    echo "same bytes: $(basename "$1") $(sha256sum <"$1" | cut -c1-64)"
  else
    echo "FAIL: $1 and $2 differ (make check-package first makes $build's of this commit):" >&2
    for f in "$1" "$2"; do dpkg-deb -c "$f" 2>/dev/null | sort -k6 >"$f.list" || true; done
    diff "$1.list" "$2.list" >&2 || true
    fail=1
  fi
}

# Another second, so that any time taken from the clock would differ.
sleep 1
first=$(build_clone "$tmp/a")
if git -C "$src" diff --quiet HEAD --; then
  ls "$build"/trigcourse_*.deb >/dev/null || { echo "FAIL: no package in $build: make package builds it" >&2; exit 1; }
  compare "$build"/trigcourse_*.deb "$first"
else
  echo "the checkout has changes not committed: comparing two clones of $commit"
  compare "$first" "$(build_clone "$tmp/second-clone")"
fi

# The web archive, made again from a copy with new times and other modes.
archive=$(ls "$build"/trigcourse-web-*.tar.gz)
cp -R "$web" "$tmp/web"
find "$tmp/web" -exec touch {} + -exec chmod g+w {} +
top=$(basename "$archive" .tar.gz)
cmake -DWEB_DIR="$tmp/web" -DARCHIVE="$tmp/$top.tar.gz" -DTOP="$top" -P "$src/cmake/web_archive.cmake"
compare "$archive" "$tmp/$top.tar.gz"
exit $fail
