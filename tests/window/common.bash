# Shared steps of the window tests: a private X server, the course in a
# window, screenshots of it compared with the headless run's PNGs.
#
# Each test gets its own Xvfb, which picks a free display itself
# (-displayfd), so tests can run side by side without racing for a number.
# -noreset: a server that resets when its last client leaves refuses new
# ones meanwhile, and xdotool comes and goes while the course starts.
#
# Screenshots are scaled back to 640 x 350 by point sampling. The window
# draws the screen with nearest-pixel scaling at 2 x 2.74 (or 1 x 1.37), so
# every sample falls inside the block that one screen pixel became, and the
# picture comes back exact: the comparisons allow no differing pixel.

set -euo pipefail

TRIGCOURSE=$1
WORK=$(mktemp -d "$2/window-test.XXXXXX")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
COURSE_PID=""
WID=""
PIDS=()

# Stops what the test started; keeps the pictures of a failed test.
cleanup() {
  local rc=$?
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ "$rc" = 0 ] && rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/course.err" ] && sed 's/^/  course stderr: /' "$WORK/course.err" >&2
  exit 1
}

# Starts a virtual screen of 1280 x 1024 and, with "wm", a window manager.
# XVFB_OPTIONS: more options for the server (-r: no key repeats).
start_x() {
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset ${XVFB_OPTIONS:-} 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  local i
  for i in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '^[0-9][0-9]*$' "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(cat "$WORK/display")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  if [ "${1:-}" = wm ]; then
    evilwm >"$WORK/wm.log" 2>&1 &
    PIDS+=($!)
    sleep 0.3
  fi
}

# Starts the course in a window and waits until the window is on the screen.
start_course() {
  "$TRIGCOURSE" "$@" 2>"$WORK/course.err" &
  COURSE_PID=$!
  PIDS+=("$COURSE_PID")
  local i
  for i in $(seq 100); do
    WID=$(xdotool search --onlyvisible --name '^trigcourse$' 2>/dev/null | head -1 || true)
    [ -n "$WID" ] && return 0
    kill -0 "$COURSE_PID" 2>/dev/null || fail "the course ended before its window appeared"
    sleep 0.1
  done
  fail "no window appeared in 10 s"
}

# The headless run's screen after a script, as the reference picture NAME.
# Blinking text and the cursor change with the moment the picture is taken,
# so NAME also stands for the same screen 4 and 5 ticks later (the "dump"
# lets that time pass): between them
# they catch the other blink phase, whenever the first one was taken.
expect() {
  local name=$1 later pid pids=()
  shift
  # The three runs are independent: they run side by side.
  for later in 0 4 5; do
    "$TRIGCOURSE" --headless /S --keys "$* wait:$later dump" --screenshot "$WORK/$name+$later.png" >/dev/null &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || fail "the headless run for $name failed"; done
}

# The headless run's screen at the course's first wait, as the picture NAME.
expect_first_wait() {
  "$TRIGCOURSE" --headless /S --keys "shot:$WORK/$1+0.png" >/dev/null || fail "the headless run for $1 failed"
}

# The headless run's title pages and welcome page, for skip_titles. Made
# before the course starts: made after it, on a loaded machine, the titles
# could run out by themselves before skip_titles looks.
expect_titles() {
  [ -e "$WORK/title1+0.png" ] && [ -e "$WORK/title3+0.png" ] && [ -e "$WORK/welcome+0.png" ] && return 0
  "$TRIGCOURSE" --headless /S --keys "Enter shot:$WORK/title2+0.png" >/dev/null ||
    fail "the headless run for title2 failed"
  "$TRIGCOURSE" --headless /S --keys "Enter Enter shot:$WORK/title3+0.png" >/dev/null ||
    fail "the headless run for title3 failed"
  [ -e "$WORK/title1+0.png" ] || expect_first_wait title1
  [ -e "$WORK/welcome+0.png" ] || expect welcome "Enter Enter Enter"
}

# Presses Return on each title page as soon as it is up, which ends its
# silent pause, and waits for the welcome page: the pauses are not waited
# out in real time. A key typed before a page's pause begins would not end
# it, so each press waits for the page it answers.
skip_titles() {
  expect_titles
  wait_for_screen title1
  press Return
  wait_for_screen title2
  press Return
  wait_for_screen title3
  press Return
  wait_for_screen welcome
}

# The window's picture as 640 x 350: the whole window, or the part in $CROP.
shot() {
  if [ -n "${CROP:-}" ]; then
    import -silent -window "$WID" -crop "$CROP" +repage -filter point -resize '640x350!' "$1"
  else
    import -silent -window "$WID" -filter point -resize '640x350!' "$1"
  fi
}

pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Waits until the window shows the reference picture NAME, by default for
# as long as a loaded machine may take to draw it: a deadline, not a measure.
wait_for_screen() {
  local name=$1 timeout=${2:-15} diff="" ref
  local end=$((SECONDS + timeout))
  while true; do
    shot "$WORK/$name-ACTUAL.png"
    for ref in "$WORK/$name"+*.png; do
      diff=$(pixels_differing "$WORK/$name-ACTUAL.png" "$ref")
      [ "$diff" = 0 ] && return 0
    done
    [ $SECONDS -ge $end ] &&
      fail "the window did not show $name in ${timeout} s ($diff pixels differ; see $WORK/$name-ACTUAL.png)"
    sleep 0.1
  done
}

# Fails unless the window shows NAME in both its blink phases. Ten pictures
# are taken 0.1 s apart, each in its own process so that a slow one does not
# delay the rest: a phase lasts 0.25 s, so both turn up in a burst.
expect_blinking() {
  local name=$1 other="" ref try i on off pids
  for ref in "$WORK/$name+4.png" "$WORK/$name+5.png"; do
    [ "$(pixels_differing "$ref" "$WORK/$name+0.png")" != 0 ] && other=$ref
  done
  [ -n "$other" ] || fail "$name does not blink in the headless run"
  for try in 1 2 3; do
    pids=()
    for i in 0 1 2 3 4 5 6 7 8 9; do
      (sleep "0.$i" && shot "$WORK/blink$i.png") &
      pids+=($!)
    done
    wait "${pids[@]}"
    on=0 off=0
    for i in 0 1 2 3 4 5 6 7 8 9; do
      [ "$(pixels_differing "$WORK/blink$i.png" "$WORK/$name+0.png")" = 0 ] && on=1
      [ "$(pixels_differing "$WORK/blink$i.png" "$other")" = 0 ] && off=1
    done
    [ "$on$off" = 11 ] && return 0
  done
  fail "the window did not blink $name (seen: first phase $on, second phase $off)"
}

# Types keys (xdotool key names) into the window.
press() {
  xdotool windowfocus --sync "$WID"
  xdotool key "$@"
}

window_size() {
  xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p'
}

# Asks the window to close, as its close button does.
close_window() {
  python3 "$HERE/close_window.py" "$WID"
}

# Waits for the course to end; fails unless it ends within SECONDS with CODE.
expect_exit() {
  local want=$1 timeout=$2 i rc
  for i in $(seq $((timeout * 20))); do
    if ! kill -0 "$COURSE_PID" 2>/dev/null; then
      rc=0
      wait "$COURSE_PID" || rc=$?
      [ "$rc" = "$want" ] || fail "the course exited with $rc, not $want"
      return 0
    fi
    sleep 0.05
  done
  fail "the course was still running $timeout s later"
}
