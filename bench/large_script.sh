#!/bin/bash
# Memory and time of a headless run of a large script: the keys to the main
# menu, then "x " (a refused key) repeated to SIZE_MB megabytes. The peak
# resident memory should stay a small multiple of the script's size.
# Usage: bench/large_script.sh TRIGCOURSE [SIZE_MB...]   (default 10)
set -euo pipefail
bin=$1
shift
sizes=("${@:-10}")
[ -x /usr/bin/time ] || { echo "large script: skipped (/usr/bin/time is not installed)"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
measure() {
  local what=$1 rc=0 rss wall
  shift
  /usr/bin/time -v "$bin" "$@" 2>"$tmp/time" >/dev/null || rc=$?
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time")
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/time")
  printf 'large script: %-34s exit %d, peak resident memory %d MB, %s wall clock\n' "$what:" "$rc" $((rss / 1024)) "$wall"
}
for mb in "${sizes[@]}"; do
  script=$tmp/script
  {
    printf 'Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter '
    head -c $((mb * 1024 * 1024 / 2)) /dev/zero | tr '\0' 'x' | sed 's/x/x /g'
  } >"$script"
  measure "$mb MB of \"x \"" --headless /S --script "$script"
  # The sound log (four sounds a refused key) is written as the run goes.
  [ "$mb" != "${sizes[0]}" ] || measure "$mb MB, with --sound-log" --headless /S --script "$script" --sound-log "$tmp/log"
done
