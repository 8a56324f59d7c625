#!/bin/bash
# A German (QWERTZ) keyboard, Num Lock pressed while another
# window has the keyboard.
. "$(dirname "$0")/common.bash"
. "$(dirname "$0")/layout_walk.bash"
walk_layout de elsewhere
