#!/bin/bash
# A held key repeats as on a PC: holding Enter on the page after the titles
# turns the seven pages up to the main menu, where the extra presses are
# refused and the menu stays.
. "$(dirname "$0")/common.bash"
start_x
keys="wait:200"
expect S04 "$keys"
for i in 1 2 3 4 5 6 7; do keys="$keys wait:18 Enter"; done
expect menu "$keys"
expect_titles
start_course /S --mute
skip_titles
xdotool windowfocus --sync "$WID"
xdotool keydown Return
sleep 1.5   # the X server repeats after 0.66 s, 25 times a second
xdotool keyup Return
wait_for_screen menu
close_window
expect_exit 0 5
echo "PASS"
