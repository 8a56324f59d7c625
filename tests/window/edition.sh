#!/bin/bash
# The window shows the edition --lang names: its title pages, its
# introduction, its menu and a lesson's graphics page with capitals with
# accents, as the headless run draws them in that edition (chosen there by
# the locale).
. "$(dirname "$0")/common.bash"
start_x

export LC_ALL=fr_FR.UTF-8
steps=(Return Return Return Return Return Return Return e)
keys="wait:200"
for i in "${!steps[@]}"; do
  keys="$keys wait:18 ${steps[i]/Return/Enter}"
  expect "step$i" "$keys"
done
expect_titles
# The window has only the option to go by.
unset LC_ALL
start_course /S --mute --lang fr
skip_titles
for i in "${!steps[@]}"; do
  press "${steps[i]}"
  wait_for_screen "step$i"
done
close_window
expect_exit 0 5
echo "PASS"
