#!/bin/bash
# Closing the window ends the course at once with exit code 0 and nothing on
# stderr, whether it is pausing on a title page or waiting for a key.
. "$(dirname "$0")/common.bash"
start_x
expect_first_wait S01
expect_titles

start_course /S --mute
wait_for_screen S01 2
close_window
expect_exit 0 2
# Each run writes its own course.err: check this one's before the next.
[ -s "$WORK/course.err" ] && fail "the course wrote to stderr while pausing"

start_course /S --mute
skip_titles
close_window
expect_exit 0 2
[ -s "$WORK/course.err" ] && fail "the course wrote to stderr while waiting for a key"
echo "PASS"
