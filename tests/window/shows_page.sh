#!/bin/bash
# The window opens at the largest whole scale that fits the screen (or the
# one asked for) and shows the first page exactly as the headless run draws it.
. "$(dirname "$0")/common.bash"
start_x
expect_first_wait S01

start_course /S --mute
[ "$(window_size)" = 1280x960 ] || fail "the window is $(window_size), not 1280x960 on a 1280 x 1024 screen"
wait_for_screen S01 2
close_window
expect_exit 0 5

start_course /S --mute --scale 1
[ "$(window_size)" = 640x480 ] || fail "--scale 1 gave a window of $(window_size)"
wait_for_screen S01 2
close_window
expect_exit 0 5
echo "PASS"
