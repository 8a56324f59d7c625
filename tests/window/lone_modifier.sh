#!/bin/bash
# Ctrl or Alt counts as a key when it goes down, as in the web page and on
# the PC: Alt pressed alone backs up one page at once, a key pressed while
# it is still held backs up another, and letting it go does nothing more;
# Ctrl pressed alone goes to the menu.
. "$(dirname "$0")/common.bash"
# A held key repeats, and a repeated Alt backs up again: on a loaded machine
# the time between pressing Alt and x could pass the repeat delay, so this
# server repeats no key.
XVFB_OPTIONS=-r start_x

steps=(Return Return Return Return Return Return Return a x x x)
keys="wait:200"
for i in "${!steps[@]}"; do
  keys="$keys wait:18 ${steps[i]/Return/Enter}"
  expect "step$i" "$keys"
done
expect back1 "$keys wait:18 Alt"
expect back2 "$keys wait:18 Alt wait:18 Alt+x"
expect menu "$keys wait:18 Alt wait:18 Alt+x wait:18 Ctrl"

# Started once the references are made: the title pages it skips would run
# out by themselves while they were made on a loaded machine.
expect_titles
start_course /S --mute
skip_titles
# Each key once the page before it is up: a key typed ahead does not end a wait.
for i in "${!steps[@]}"; do
  press "${steps[i]}"
  wait_for_screen "step$i"
done
xdotool windowfocus --sync "$WID"
xdotool keydown alt
wait_for_screen back1
xdotool key x
wait_for_screen back2
xdotool keyup alt
sleep 0.5
wait_for_screen back2
xdotool keydown ctrl
wait_for_screen menu
xdotool keyup ctrl
close_window
expect_exit 0 5
echo "PASS"
