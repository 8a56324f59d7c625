#!/bin/bash
# Closing the window ends the course at once with exit code 0, whether it is
# pausing on a title page or waiting for a key.
. "$(dirname "$0")/common.bash"
start_x
expect_first_wait S01
expect S04 "wait:200"

start_course /S --mute
wait_for_screen S01 2
close_window
expect_exit 0 2

start_course /S --mute
wait_for_screen S04 15
close_window
expect_exit 0 2
[ -s "$WORK/course.err" ] && fail "the course wrote to stderr"
echo "PASS"
