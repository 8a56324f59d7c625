// The input script of a headless run: keys, chords, held modifiers, pauses
// and snapshots, one token each, separated by blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace hosts {

struct ScriptToken {
  enum Kind { Keys, Hold, Release, Wait, Shot, Dump } kind = Keys;
  // Keys: pressed in order. A chord (or a lone modifier) stays down until
  // the program's next wait; a plain key is released at once.
  std::vector<machine::PcKey> keys;
  bool chord = false;
  long wait_ticks = 0;
  std::string file;
  std::string text;  // the token as written, for messages
};

struct ScriptError {
  std::string message;  // names the token and its position
};

// Parses a script; throws ScriptError for a token it does not know.
std::vector<ScriptToken> parse_script(std::string_view script);

}  // namespace hosts
