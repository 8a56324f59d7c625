// The input script of a headless run: keys, chords, held modifiers, pauses
// and snapshots, one token each, separated by blanks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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
  // A character no US key types (é, ñ, £): the PC character that the last
  // key types, as a keyboard layout would have it.
  std::optional<std::uint8_t> typed;
  bool chord = false;
  long wait_ticks = 0;
  std::string file;
  std::string text;  // the token as written, for messages
};

struct ScriptError {
  std::string message;  // names the token and its position
};

// The longest token a script may hold (a shot: with a long path fits).
constexpr std::size_t kMaxScriptToken = 8192;

// Where a script's bytes come from, read as the run goes.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // Up to `size` bytes; 0 at the end. Throws ScriptError when it cannot read.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// A script as the run consumes it, its tokens numbered from 0. It is read
// only as far as the run looks ahead, and tokens the run has passed are let
// go, so a script of any length costs the same small memory.
class Script {
 public:
  Script() = default;
  Script(std::vector<ScriptToken> tokens) : pending_(tokens.begin(), tokens.end()) {}  // NOLINT: implicit

  // Checks every token of `text` (throws ScriptError for one it does not
  // know), handing each to `check` when given.
  static Script from_text(std::string text, const std::function<void(const ScriptToken&)>& check = {});
  // A script file, or standard input for "-". A regular file is checked
  // whole first, as text is; a stream (a pipe, a terminal) is checked as it
  // is read, so a bad token there ends the run when it is reached. Throws
  // ScriptError when it cannot be read.
  static Script from_file(const std::string& path, const std::function<void(const ScriptToken&)>& check = {});

  // Whether there is a token `i`; one not let go yet.
  bool has(std::size_t i);
  // Token `i`, which has() has found; the reference lasts until it is let go.
  const ScriptToken& operator[](std::size_t i) const { return pending_[i - first_]; }
  // The tokens before `i` are not needed again.
  void let_go_before(std::size_t i);

 private:
  explicit Script(std::shared_ptr<ScriptSource> source);
  // Reads the next token of the text into pending_; false at its end.
  bool read_one();
  int peek();
  int get();
  [[noreturn]] void fail_quote(const std::string& why);

  std::shared_ptr<ScriptSource> source_;
  std::string buffer_;
  std::size_t at_ = 0;        // in buffer_
  bool started_ = false;      // the byte-order mark is looked for at the start
  std::size_t first_ = 0;     // the number of pending_.front()
  int position_ = 0;          // of the token last begun, from 1
  bool in_quote_ = false;     // inside "text"
  std::string quote_text_;    // the text so far, for messages
  std::deque<ScriptToken> pending_;
};

// The names of the keys and modifiers a script may write, as --help and the
// manual list them.
std::vector<std::string> script_key_names();

// Parses a whole script; throws ScriptError for a token it does not know.
std::vector<ScriptToken> parse_script(std::string_view script);

// A token as a message shows it: control characters and bytes that are not
// UTF-8 escaped, and cut short when long.
std::string printable_token(std::string_view token);

}  // namespace hosts
