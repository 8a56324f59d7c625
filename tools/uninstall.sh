#!/bin/sh
# Removes what `make install` put in place: the files of its manifest, every
# one of which must lie under PREFIX, from under DESTDIR (where the install
# was staged, if it was), then the course's own documentation folder if that
# is left empty.
# Usage: tools/uninstall.sh MANIFEST PREFIX [DESTDIR]
set -eu
manifest=$1 prefix=${2%/} destdir=${3:-}
if [ ! -f "$manifest" ]; then
  echo "make uninstall: no $manifest, so nothing to remove (make install writes it)" >&2
  exit 1
fi
outside=$(awk -v p="$prefix/" 'NF && index($0, p) != 1 { print; exit }' "$manifest")
if [ -n "$outside" ]; then
  echo "make uninstall: $manifest lists $outside, which is not under $prefix/: give the PREFIX of that install" >&2
  exit 1
fi
while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  if [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then
    rm -f -- "$destdir$f"
    echo "removed $destdir$f"
  fi
done < "$manifest"
rmdir "$destdir$prefix/share/doc/trigcourse" 2>/dev/null || true
rm -f -- "$manifest"
