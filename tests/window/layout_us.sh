#!/bin/bash
# The US keyboard, whose keys the course knew before it took characters
# from the layout: the same walk, Num Lock pressed in the window.
. "$(dirname "$0")/common.bash"
. "$(dirname "$0")/layout_walk.bash"
walk_layout us key
