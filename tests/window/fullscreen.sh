#!/bin/bash
# --fullscreen fills the screen with the 4:3 picture, bars above and below;
# F11 toggles back to the window and again, and never reaches the course:
# the page it waits on stays up.
. "$(dirname "$0")/common.bash"
start_x wm
expect S04 "wait:200"
expect_titles
start_course /S --mute --fullscreen
[ "$(window_size)" = 1280x1024 ] || fail "the full screen window is $(window_size)"
CROP=1280x960+0+32 skip_titles
# The bars above and below are black.
for bar in 1280x32+0+0 1280x32+0+992; do
  import -silent -window "$WID" -crop "$bar" +repage "$WORK/bar.png"
  [ "$(identify -format '%[max]' "$WORK/bar.png")" = 0 ] || fail "the bar at $bar is not black"
done

press F11
sleep 0.5
[ "$(window_size)" = 1280x960 ] || fail "after F11 the window is $(window_size), not 1280x960"
wait_for_screen S04
press F11
sleep 0.5
[ "$(window_size)" = 1280x1024 ] || fail "after a second F11 the window is $(window_size)"
CROP=1280x960+0+32 wait_for_screen S04
close_window
expect_exit 0 2
echo "PASS"
