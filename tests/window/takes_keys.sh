#!/bin/bash
# Keys typed into the window drive the course exactly as the same keys drive
# a headless run: a lone Shift, Enter, menu letters, and Quit, which ends the
# program with exit code 0. Blinking text blinks.
. "$(dirname "$0")/common.bash"
start_x
start_course /S --mute

# The references are made while the window plays the title pauses. As a
# person would, each key comes a second after the page before it is up.
keys="wait:200"   # the silent title pauses run out by themselves
expect S04 "$keys"
steps=(shift Return Return Return Return Return Return h Return Return Return Return Return q)
for i in "${!steps[@]}"; do
  case ${steps[i]} in
    shift) keys="$keys wait:18 Shift" ;;
    Return) keys="$keys wait:18 Enter" ;;
    *) keys="$keys wait:18 ${steps[i]}" ;;
  esac
  expect "step$i" "$keys"
done

wait_for_screen S04 15
for i in "${!steps[@]}"; do
  press "${steps[i]}"
  wait_for_screen "step$i"
  # The first page of the introduction has a blinking line.
  if [ "$i" = 1 ]; then expect_blinking step1; fi
done
press Return
expect_exit 0 5
echo "PASS"
