#!/bin/bash
# Whole-program figures of the window, under a virtual X server: time from
# start to the first frame, and the CPU the course uses while it waits for a
# key (a still page, and a page with blinking text).
# Usage: bench/whole_run.sh TRIGCOURSE
set -euo pipefail
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "window: skipped ($tool is not installed)"; exit 0; }
done
bin=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
set -- "$bin" "$tmp"
. "$(dirname "$0")/../tests/window/common.bash"
hz=$(getconf CLK_TCK)

# CPU seconds (user + system, all threads) and the main thread's wakeups.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$COURSE_PID/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {v=$2} /^nonvoluntary_ctxt_switches/ {n=$2} END {print v + n}' \
  "/proc/$COURSE_PID/task/$COURSE_PID/status"; }

# Idle figures over SECONDS: CPU as a share of one core, wakeups a second.
measure_idle() {
  local what=$1 secs=$2 c0 w0 c1 w1
  c0=$(cpu_ticks) w0=$(wakeups)
  sleep "$secs"
  c1=$(cpu_ticks) w1=$(wakeups)
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v s="$secs" -v hz="$hz" -v what="$what" 'BEGIN {
    printf "window: idle at %-28s %5.2f %% of one core, %6.1f wakeups/s of the main thread (%d s)\n",
      what, 100 * c / hz / s, w / s, s }'
}

start_x

# Start-up to the first frame, five times.
times=()
for i in 1 2 3 4 5; do
  t0=$(date +%s.%N)
  TRIGCOURSE_TRACE_FIRST_FRAME=1 "$TRIGCOURSE" /S --mute 2>"$WORK/first.err" &
  pid=$!
  for j in $(seq 200); do
    grep -q 'first frame at' "$WORK/first.err" && break
    sleep 0.05
  done
  t1=$(sed -n 's/.*first frame at //p' "$WORK/first.err")
  kill "$pid"
  wait "$pid" || true
  [ -n "$t1" ] || fail "no first frame was traced"
  times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.0f", (b - a) * 1000}')")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
echo "window: start to first frame: median $median ms (runs, sorted: $sorted ms)"

# Idle: the page after the titles waits for a key; the next page blinks.
start_course /S --mute
expect S04 "wait:200"
expect S05 "wait:200 wait:18 Shift"
expect page1 "wait:200 wait:18 Shift wait:18 Enter"
wait_for_screen S04 15
sleep 1
measure_idle "a still page" 10
rss=$(awk '/^VmRSS/ {print $2, $3}' "/proc/$COURSE_PID/status")
echo "window: resident memory $rss, $(ls "/proc/$COURSE_PID/task" | wc -l) threads"
press shift
wait_for_screen S05
press Return
wait_for_screen page1
sleep 1
measure_idle "a page with blinking text" 10
close_window
expect_exit 0 5
