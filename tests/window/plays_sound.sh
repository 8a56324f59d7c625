#!/bin/bash
# The speaker's tune reaches the sound device as the headless run renders
# it: SDL's file-writing sound driver stands in for a sound card. With
# --mute no sound device is opened at all.
. "$(dirname "$0")/common.bash"
start_x
export SDL_AUDIODRIVER=disk
"$TRIGCOURSE" --headless --wav "$WORK/headless.wav" >/dev/null || fail "the headless run failed"

# The first title plays its tune, about four seconds long.
SDL_DISKAUDIOFILE="$WORK/device.raw" start_course
sleep 4.5
close_window
expect_exit 0 5
python3 "$HERE/compare_sound.py" "$WORK/device.raw" "$WORK/headless.wav" 3.5 || fail "the sound differs"

SDL_DISKAUDIOFILE="$WORK/muted.raw" start_course --mute
sleep 1
close_window
expect_exit 0 5
[ ! -e "$WORK/muted.raw" ] || fail "--mute opened the sound device"
echo "PASS"
