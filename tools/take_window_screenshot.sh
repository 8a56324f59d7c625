#!/bin/bash
# Takes the README's picture: the main menu in the window, under a virtual
# X server. Usage: tools/take_window_screenshot.sh TRIGCOURSE OUT.png
set -euo pipefail
out=$(realpath "$2")
tmp=$(mktemp -d)
set -- "$(realpath "$1")" "$tmp"
. "$(dirname "$0")/../tests/window/common.bash"
start_x
start_course /S --mute
keys="wait:200"
expect S04 "$keys"
wait_for_screen S04 15
for i in 1 2 3 4 5 6 7; do
  keys="$keys wait:18 Enter"
  expect "page$i" "$keys"
  press Return
  wait_for_screen "page$i"
done
import -silent -window "$WID" "$out"
close_window
expect_exit 0 5
rmdir "$tmp" 2>/dev/null || true
echo "wrote $out"
