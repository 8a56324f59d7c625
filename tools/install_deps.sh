#!/bin/sh
# Installs the Debian packages the build and the tests need, if any are missing.
# The list is tools/debian-packages.txt, one package a line.
list="$(dirname "$0")/debian-packages.txt"
PACKAGES=$(sed -e 's/#.*//' "$list" | tr -s ' \t\n' ' ')
if ! command -v dpkg >/dev/null 2>&1; then
  echo "Not a Debian system: install these (or their equivalents) yourself: $PACKAGES"
  exit 0
fi
# Names that an installed package provides count as installed (npm comes
# with some builds of nodejs, and cannot be installed beside them).
provided=$(dpkg-query -W -f '${Provides}\n' 2>/dev/null | tr ',' '\n' | awk '{print $1}')
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || echo "$provided" | grep -qx "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
