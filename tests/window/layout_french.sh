#!/bin/bash
# A French (AZERTY) keyboard, Num Lock pressed in the window.
. "$(dirname "$0")/common.bash"
. "$(dirname "$0")/layout_walk.bash"
walk_layout fr key
