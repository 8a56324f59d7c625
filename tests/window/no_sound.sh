#!/bin/bash
# Without a sound device the course says why in one line on stderr, then
# runs on without sound and takes keys as ever.
. "$(dirname "$0")/common.bash"
start_x
export SDL_AUDIODRIVER=no-such-driver
expect_titles
start_course /S
skip_titles
close_window
expect_exit 0 2
[ "$(wc -l < "$WORK/course.err")" = 1 ] || fail "stderr is not one line"
grep -q '^trigcourse: no sound: .' "$WORK/course.err" || fail "stderr does not say why there is no sound"
echo "PASS"
