#!/bin/bash
# A UK keyboard, Num Lock already on when the course starts.
. "$(dirname "$0")/common.bash"
. "$(dirname "$0")/layout_walk.bash"
walk_layout gb on
