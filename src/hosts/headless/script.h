// The input script of a headless run: keys, chords, held modifiers, pauses
// and snapshots, one token each, separated by blanks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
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

// A script as the run consumes it, its tokens numbered from 0. A script
// given as text is kept as text and read only as far as the run looks
// ahead, and tokens the run has passed are let go, so a long script costs
// little more memory than its size.
class Script {
 public:
  Script() = default;
  Script(std::vector<ScriptToken> tokens) : pending_(tokens.begin(), tokens.end()) {}  // NOLINT: implicit

  // Checks every token of `text` (throws ScriptError for one it does not
  // know), handing each to `check` when given.
  static Script from_text(std::string text, const std::function<void(const ScriptToken&)>& check = {});

  // Whether there is a token `i`; one not let go yet.
  bool has(std::size_t i);
  // Token `i`, which has() has found; the reference lasts until it is let go.
  const ScriptToken& operator[](std::size_t i) const { return pending_[i - first_]; }
  // The tokens before `i` are not needed again.
  void let_go_before(std::size_t i);

 private:
  // Reads the next token of the text into pending_; false at its end.
  bool read_one();

  std::size_t first_ = 0;  // the number of pending_.front()
  std::shared_ptr<const std::string> text_;  // shared with the check, never copied
  std::size_t pos_ = 0;
  int position_ = 0;                     // of the token last begun, from 1
  std::size_t quote_start_ = std::string::npos;  // inside "text" since here
  std::deque<ScriptToken> pending_;
};

// Parses a whole script; throws ScriptError for a token it does not know.
std::vector<ScriptToken> parse_script(std::string_view script);

// A token as a message shows it: bytes that are not printable ASCII escaped,
// and cut short when long.
std::string printable_token(std::string_view token);

}  // namespace hosts
