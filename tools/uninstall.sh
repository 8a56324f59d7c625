#!/bin/sh
# Removes what `make install` put in place: the files of its manifest, every
# one of which must lie under ROOT (the DESTDIR and PREFIX of the install),
# then the course's own documentation folder if it is left empty.
# Usage: tools/uninstall.sh MANIFEST ROOT
set -eu
manifest=$1 root=${2%/}
if [ ! -f "$manifest" ]; then
  echo "make uninstall: no $manifest, so nothing to remove (make install writes it)" >&2
  exit 1
fi
outside=$(awk -v r="$root/" 'NF && index($0, r) != 1 { print; exit }' "$manifest")
if [ -n "$outside" ]; then
  echo "make uninstall: $manifest lists $outside, which is not under $root/: give the PREFIX (and DESTDIR) of that install" >&2
  exit 1
fi
while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  if [ -e "$f" ] || [ -L "$f" ]; then
    rm -f -- "$f"
    echo "removed $f"
  fi
done < "$manifest"
rmdir "$root/share/doc/trigcourse" 2>/dev/null || true
rm -f -- "$manifest"
