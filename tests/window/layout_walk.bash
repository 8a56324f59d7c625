# A walk through the course typed as a student with another keyboard layout
# types: the menu letters, Ctrl and Alt with a letter, a negative decimal
# value in lesson F's editor and in lesson E's value entry, and a value on
# the numeric keypad with Num Lock on. Every screen must be the headless
# run's after the same keys. Keys are pressed by their symbols, so xdotool
# finds them where the layout has them (the digits of a French keyboard
# with Shift); the keypad is pressed by key code, so xdotool leaves Num Lock
# alone.
#
# Usage (after common.bash): walk_layout LAYOUT NUMLOCK, NUMLOCK "on" to
# start the course with Num Lock already on, "key" to press Num Lock in
# the window, "elsewhere" to press it while another window has the keyboard.

# Keypad key codes of the X server's keyboard.
readonly KP_3=89 KP_0=90 KP_ENTER=104

SCRIPT=""

# step NAME TOKENS COMMAND...: the headless run's screen after the script
# so far and TOKENS is NAME; COMMAND types the same into the window.
step() {
  local name=$1
  SCRIPT="$SCRIPT $2"
  shift 2
  expect "$name" "$SCRIPT"
  "$@"
  wait_for_screen "$name"
}

# Holds keys down until the course has seen them with their modifier held.
hold() {
  xdotool windowfocus --sync "$WID"
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
}

# with_modifier MOD KEY NAME: as a student types Alt+X: the modifier alone
# is a key press the course answers (the screen NAME_mod), then KEY with the
# modifier held is another (the screen NAME).
with_modifier() {
  local mod=$1 key=$2 name=$3 token=$4
  xdotool windowfocus --sync "$WID"
  step "${name}_mod" "wait:18 $token" xdotool keydown "$mod"
  step "$name" "wait:18 $token+x" xdotool key "$key"
  xdotool keyup "$mod"
  # At the main menu Ctrl+X is refused with a signal, and keys typed while
  # it sounds are dropped.
  sleep 1.5
}

walk_layout() {
  local layout=$1 numlock=$2 caret
  start_x
  setxkbmap "$layout" || fail "setxkbmap $layout failed"
  # How the layout types ^: a dead key and the space bar where it has one
  # (it may have ^ itself only with AltGr), else a key of its own.
  local keymap
  keymap=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null) || fail "xkbcomp could not read the keymap"
  if grep -qw dead_circumflex <<<"$keymap"; then
    caret="dead_circumflex space"
  else
    caret=asciicircum
  fi
  [ "$numlock" = on ] && xdotool key Num_Lock
  expect_titles
  start_course /S --mute
  SCRIPT="Enter Enter Enter"
  skip_titles
  local i
  for i in 1 2 3 4 5 6 7; do step "intro$i" "wait:18 Enter" press Return; done

  # The key marked A opens lesson A; Alt and Ctrl with the key marked X.
  step lesson_a "wait:18 a" press a
  step lesson_a2 "wait:18 Enter" press Return
  step lesson_a3 "wait:18 Enter" press Return
  with_modifier Alt_L x lesson_a_back Alt
  with_modifier Control_L x menu_again Ctrl

  # Lesson F's editor: -12.5 on the main keys, then 30 on the keypad.
  step lesson_f "wait:18 f" press f
  step f_asks_x "wait:18 Enter" press Return
  step f_typed_x "wait:18 - 1 2 . 5" press minus 1 2 period 5
  step f_asks_y "wait:18 Enter" press Return
  SCRIPT="$SCRIPT NumLock"
  case $numlock in
    key) press Num_Lock ;;
    elsewhere)
      # The root window has the keyboard, and the pointer is off the
      # course's window, so the key goes to no window of the course.
      xdotool mousemove 0 1023
      xdotool windowfocus "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
      sleep 0.3
      xdotool key Num_Lock
      ;;
  esac
  step f_result "wait:18 Kp3 Kp0 KpEnter" press $KP_3 $KP_0 $KP_ENTER
  step menu_after_f "wait:18 Ctrl" hold Control_L

  # Lesson E's value entry echoes -12.5 and ^, then refuses them.
  step lesson_e "wait:18 e" press e
  step e_page2 "wait:18 Enter" press Return
  step e_page3 "wait:18 Enter wait:40" press Return
  step e_practice "wait:18 Enter" press Return
  step e_asks "wait:18 c" press c
  step e_typed "wait:18 - 1 2 . 5" press minus 1 2 period 5
  step e_typed_caret "wait:18 ^" press $caret
  step e_refused "wait:18 Enter" press Return
  step menu_after_e "wait:18 Ctrl+Enter" hold ctrl+Return

  # Only the key marked Q quits.
  step closing "wait:18 q" press q
  press Return
  expect_exit 0 5
  echo "PASS ($layout)"
}
