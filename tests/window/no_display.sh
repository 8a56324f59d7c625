#!/bin/bash
# Without a display the course says how to run it instead and exits with 1.
set -euo pipefail
TRIGCOURSE=$1
WORK=$(mktemp -d "$2/window-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
want="trigcourse: no display found: run with --headless, or set DISPLAY"

check() {
  local what=$1 rc=0
  shift
  env "$@" "$TRIGCOURSE" /S >"$WORK/out" 2>"$WORK/err" </dev/null || rc=$?
  [ "$rc" = 1 ] || { echo "FAIL ($what): exit code $rc, not 1" >&2; exit 1; }
  [ "$(cat "$WORK/err")" = "$want" ] || { echo "FAIL ($what): stderr was: $(cat "$WORK/err")" >&2; exit 1; }
  [ ! -s "$WORK/out" ] || { echo "FAIL ($what): stdout was: $(cat "$WORK/out")" >&2; exit 1; }
}

check "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
# A display named but not there: SDL would fall back to drawing nowhere.
check "DISPLAY with no server" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999
echo "PASS"
