#!/bin/bash
# Runs each libFuzzer harness of a fuzz build for SECONDS, starting from its
# committed corpus (which it does not change), then the random-key soak in
# JOBS processes, and prints what ran.
# Usage: tests/fuzz/run_fuzzers.sh BUILD_DIR SECONDS SESSIONS JOBS
set -euo pipefail
build=$1 seconds=$2 sessions=$3 jobs=$4
src=$(dirname "$0")
work=$build/fuzz-work
for harness in "$build"/*_fuzz; do
  name=$(basename "$harness")
  mkdir -p "$work/$name"
  cp -n "$src/corpus/$name"/* "$work/$name"/ 2>/dev/null || true
  # The course harness runs a whole session per input: keep the inputs short.
  extra=()
  [ "$name" = course_fuzz ] && extra=(-max_len=600)
  log=$work/$name.log
  if ! "$harness" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/$name-" "${extra[@]}" \
      "$work/$name" >"$log" 2>&1; then
    echo "fuzz: $name FAILED; see $log and the input $work/$name-crash-*" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $name: $runs runs in $seconds s, $(ls "$work/$name" | wc -l) inputs in its corpus"
done
# Seeds 1 to SESSIONS, split among the jobs.
start=$(date +%s)
per=$(((sessions + jobs - 1) / jobs))
pids=()
for ((j = 0; j < jobs; j++)); do
  first=$((1 + j * per))
  count=$((sessions - j * per < per ? sessions - j * per : per))
  [ "$count" -gt 0 ] || break
  "$build/random_key_soak" "$first" "$count" >"$work/soak-$j.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
cat "$work"/soak-*.log
awk -v secs=$(($(date +%s) - start)) -v jobs="$jobs" '/^soak:/ {s += $6; e += $8; f += $13}
  END {printf "soak: %d sessions, %d key events, %d s in %d processes, %d failed\n", s, e, secs, jobs, f}' \
  "$work"/soak-*.log
exit $status
