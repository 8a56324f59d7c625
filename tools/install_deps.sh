#!/bin/sh
# Installs the Debian packages of the groups named, where any are missing:
#   tools/install_deps.sh GROUP...      (no group: every group)
# The groups are in tools/debian-packages.txt. As root, apt-get installs
# them; otherwise sudo does, where it may (a terminal to ask for the
# password, or no password needed). Else this says in one line what is
# missing and the command that installs it, and fails. Nothing missing:
# nothing said, nothing done.
set -eu
list="$(dirname "$0")/debian-packages.txt"

groups=$(sed -n 's/^\[\([a-z-]*\)\].*/\1/p' "$list")
[ $# -gt 0 ] || set -- $groups
for g in "$@"; do
  echo "$groups" | grep -qx -- "$g" || { echo "install_deps.sh: no group '$g' in $list (groups: $(echo $groups))" >&2; exit 2; }
done

# The packages of the groups asked for, each once, in the list's order.
packages() {
  awk -v want=" $* " '
    /^\[/ { g = $0; sub(/^\[/, "", g); sub(/\].*/, "", g); on = index(want, " " g " ") > 0; next }
    { sub(/#.*/, ""); for (i = 1; i <= NF; i++) if (on && !seen[$i]++) print $i }' "$list"
}
PACKAGES=$(packages "$@")
# A group whose header line adds --no-install-recommends (the program's
# build needs none) is installed without them.
lean=""
for g in "$@"; do
  if grep -q "^\[$g\].*--no-install-recommends" "$list"; then lean="$lean $g"; fi
done

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "Not a Debian system: make sure these (or their equivalents) are installed:" $PACKAGES
  exit 0
fi
# Installed packages, and the names they provide (npm comes with some builds
# of nodejs, and cannot be installed beside them).
installed=$(dpkg-query -W -f '${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
  awk '$1 ~ /^.i/ { $1 = ""; gsub(/\([^)]*\)/, ""); gsub(/,/, " "); for (i = 1; i <= NF; i++) print $i }')
missing=""
for p in $PACKAGES; do
  echo "$installed" | grep -qx -- "$p" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
  SUDO="sudo"
else
  echo "Missing Debian packages:$missing; install them as root with: apt-get install$missing" >&2
  exit 1
fi
echo "Installing the missing Debian packages:$missing${SUDO:+ (with sudo)}"
$SUDO apt-get update -qq
lean_packages=$(packages $lean)
without="" with=""
for p in $missing; do
  if echo "$lean_packages" | grep -qx -- "$p"; then without="$without $p"; else with="$with $p"; fi
done
apt() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@"; }
[ -z "$without" ] || apt --no-install-recommends $without
[ -z "$with" ] || apt $with
