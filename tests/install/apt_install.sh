#!/bin/sh
# Installs the Debian package with apt as a person would, and checks what
# they would see: the course on the PATH and in the menu with its icon, its
# manual page, and a clean removal. The machine is not touched: apt runs in
# a chroot onto an overlay of / whose changes live in a temporary folder,
# inside a private mount namespace that goes away with this script.
# Usage: apt_install.sh PACKAGE.deb
# Exits 77 (skipped) where the overlay cannot be had: not root, or no
# overlay filesystem.
set -eu
deb=$(realpath "$1")
id=org.trigcourse.trigcourse

if [ "${TRIGCOURSE_IN_OVERLAY:-}" != 1 ]; then
  [ "$(id -u)" = 0 ] || { echo "skipped: needs root for the overlay"; exit 77; }
  unshare -m --propagation private true 2>/dev/null || { echo "skipped: no mount namespace"; exit 77; }
  work=$(mktemp -d /tmp/trigcourse-apt.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  rc=0
  TRIGCOURSE_IN_OVERLAY=1 unshare -m --propagation private sh "$0" "$deb" "$work" || rc=$?
  exit $rc
fi

work=$2
mkdir -p "$work/upper" "$work/scratch" "$work/root"
mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/scratch" "$work/root" 2>/dev/null ||
  { echo "skipped: no overlay filesystem"; exit 77; }
for d in proc sys dev dev/pts; do mount --bind "/$d" "$work/root/$d"; done
mkdir -p "$work/root/tmp/deb"
cp "$deb" "$work/root/tmp/deb/"

chroot "$work/root" /bin/sh -eu -s "$(basename "$deb")" "$id" <<'IN_CHROOT'
fail() { echo "FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
# Slimmed images tell dpkg to leave out manual pages and docs; a desktop
# machine does not (and this is the overlay's copy of dpkg's settings).
grep -l '^path-exclude' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null | xargs -r rm -f
apt-get install -y -q "/tmp/deb/$1" || fail "apt-get install of $1"
command -v trigcourse >/dev/null || fail "trigcourse is not on the PATH"
keys="Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter"
trigcourse --headless /S --keys "$keys" --dump | grep -q "MAIN MENU" || fail "trigcourse did not reach the main menu"
man -P cat trigcourse | grep -q "trigcourse - an interactive course" || fail "man trigcourse"
desktop-file-validate "/usr/share/applications/$2.desktop" || fail "the installed desktop entry"
# The icon theme's cache, which menus look icons up in, was renewed by the
# package's trigger and names the icon.
grep -q "$2" /usr/share/icons/hicolor/icon-theme.cache || fail "the icon is not in the hicolor cache"
# The software centres' view: AppStream finds the component.
appstreamcli refresh-cache --force >/dev/null 2>&1 || true
appstreamcli get "$2" | grep -q "Trigonometry course" || fail "appstreamcli does not find $2"
apt-get remove -y -q trigcourse || fail "apt-get remove"
[ ! -e /usr/bin/trigcourse ] || fail "/usr/bin/trigcourse is left after removal"
[ ! -e "/usr/share/applications/$2.desktop" ] || fail "the desktop entry is left after removal"
echo "installed, checked and removed $1"
IN_CHROOT
