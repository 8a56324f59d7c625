#!/bin/bash
# Ctrl held down when the window loses the keyboard, and let go elsewhere,
# does not stay held: back in the window, Enter turns the page instead of
# taking the student to the main menu. SDL lets go of the keys itself when
# the window loses the keyboard, before the window hears of it, so this passes
# on SDL's release as well as on the window's own; KeyEvents tests the
# window's release with the events handed to it directly.
. "$(dirname "$0")/common.bash"
start_x
keys="wait:200"
expect S04 "$keys"
expect S05 "$keys wait:18 Ctrl"
expect intro1 "$keys wait:18 Ctrl wait:18 Enter"
expect intro2 "$keys wait:18 Ctrl wait:18 Enter wait:18 Enter"

expect_titles
start_course /S --mute
skip_titles
xdotool windowfocus --sync "$WID"
xdotool keydown Control_L   # a lone Ctrl press ends the wait
wait_for_screen S05
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
xdotool windowfocus "$root"
sleep 0.3
xdotool keyup Control_L
press Return
wait_for_screen intro1
press Return                # with Ctrl held this would be the main menu
wait_for_screen intro2
close_window
expect_exit 0 5
echo "PASS"
