/*
 * Turns a script into key presses and other actions one token at a time, so a long script need not
 * be held whole. peek and get take bytes from a buffer refilled from the source, read_one makes
 * them into a token at the back of pending_, has reads on until the wanted index is there, and
 * let_go_before drops tokens from the front. Text, and files that can be rewound, are first read
 * to the end by a trial Script, so that a bad token throws ScriptError before the run starts.
 */
#include "hosts/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "hosts/printable_text.h"
#include "hosts/platform/files.h"
#include "hosts/typed_characters.h"

namespace hosts {
namespace {

using machine::PcKey;

// std::less<> lets a string_view be looked up without making a string of it.
const std::map<std::string, PcKey, std::less<>>& key_names() {
  static const std::map<std::string, PcKey, std::less<>> names = [] {
    std::map<std::string, PcKey, std::less<>> m{
        {"Enter", PcKey::Enter}, {"Esc", PcKey::Esc}, {"Backspace", PcKey::Backspace},
        {"Tab", PcKey::Tab}, {"Space", PcKey::Space}, {"Up", PcKey::Up}, {"Down", PcKey::Down},
        {"Left", PcKey::Left}, {"Right", PcKey::Right}, {"Home", PcKey::Home}, {"End", PcKey::End},
        {"PgUp", PcKey::PgUp}, {"PgDn", PcKey::PgDn}, {"Ins", PcKey::Ins}, {"Del", PcKey::Del},
        {"F11", PcKey::F11}, {"F12", PcKey::F12}, {"NumLock", PcKey::NumLock},
        {"KpPeriod", PcKey::KpPeriod}, {"KpMinus", PcKey::KpMinus}, {"KpPlus", PcKey::KpPlus},
        {"KpEnter", PcKey::KpEnter}, {"KpMultiply", PcKey::KpMultiply}, {"KpDivide", PcKey::KpDivide},
        {"Kp0", PcKey::Kp0}, {"Kp1", PcKey::Kp1}, {"Kp2", PcKey::Kp2}, {"Kp3", PcKey::Kp3},
        {"Kp4", PcKey::Kp4}, {"Kp5", PcKey::Kp5}, {"Kp6", PcKey::Kp6}, {"Kp7", PcKey::Kp7},
        {"Kp8", PcKey::Kp8}, {"Kp9", PcKey::Kp9},
    };
    // F1 to F10 are counted up from PcKey::F1, so those enumerators must stay consecutive and in
    // order.
    for (int i = 0; i < 10; ++i) {
      std::string name(1, 'F');
      name += std::to_string(i + 1);
      m[name] = static_cast<PcKey>(static_cast<int>(PcKey::F1) + i);
    }
    return m;
  }();
  return names;
}

const std::map<std::string, PcKey, std::less<>>& modifier_names() {
  static const std::map<std::string, PcKey, std::less<>> names{
      {"Ctrl", PcKey::LCtrl}, {"Alt", PcKey::LAlt}, {"Shift", PcKey::LShift},
      {"LCtrl", PcKey::LCtrl}, {"LAlt", PcKey::LAlt}, {"LShift", PcKey::LShift},
      {"RCtrl", PcKey::RCtrl}, {"RAlt", PcKey::RAlt}, {"RShift", PcKey::RShift},
  };
  return names;
}

// A key written as a name or a single character: printable ASCII as the US
// keyboard types it, any other character the PC's character set holds as a
// layout would type it on the 102nd key.
bool key_of(std::string_view word, ScriptToken& t) {
  if (auto it = key_names().find(word); it != key_names().end()) {
    t.keys.push_back(it->second);
    return true;
  }
  if (word.size() == 1 && std::isprint(static_cast<unsigned char>(word[0]))) {
    auto typed = machine::key_for_char(word[0]);
    if (!typed) return false;
    // Shift goes in before the key it modifies.
    if (typed->shift) t.keys.push_back(PcKey::LShift);
    t.keys.push_back(typed->key);
    return true;
  }
  // A longer word that begins with an ASCII byte is no known name, so it is refused here.
  if (word.empty() || static_cast<unsigned char>(word[0]) < 0x80) return false;
  const std::u32string characters = code_points_of(word);
  if (characters.size() != 1) return false;
  const auto ch = pc_character_for(characters[0]);
  // The extra key is only for codes from 0x80 up; a character that maps below that is refused.
  if (!ch || *ch < 0x80) return false;
  t.keys.push_back(PcKey::NonUsBackslash);
  t.typed = *ch;
  return true;
}

// Takes an int so that peek's -1 counts as not blank, which ends the loop that skips blanks at the
// end of the script.
bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A script held as text.
class TextSource : public ScriptSource {
 public:
  explicit TextSource(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    // At the end of the text n is 0, which peek takes as the end of the script.
    const std::size_t n = std::min(size, text_->size() - at_);
    text_->copy(buffer, n, at_);
    at_ += n;
    return n;
  }

 private:
  std::shared_ptr<const std::string> text_;
  std::size_t at_ = 0;
};

// A script read from a file or standard input as the run goes.
class FileSource : public ScriptSource {
 public:
  FileSource(std::shared_ptr<platform::Input> in, std::string name) : in_(std::move(in)), name_(std::move(name)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    std::string reason;
    const long n = in_->read(buffer, size, reason);
    // A failed read throws, so it cannot be mistaken for the end of the script.
    if (n < 0) throw ScriptError{"cannot read script " + name_ + ": " + reason};
    return static_cast<std::size_t>(n);
  }

 private:
  std::shared_ptr<platform::Input> in_;
  std::string name_;
};

std::string script_name(const std::string& path) {
  return path == "-" ? "standard input" : printable(path, 120);
}

}  // namespace

std::string printable_token(std::string_view token) { return printable(token, 40); }

std::vector<std::string> script_key_names() {
  std::vector<std::string> names;
  for (const auto& [name, key] : key_names()) names.push_back(name);
  for (const auto& [name, key] : modifier_names()) names.push_back(name);
  return names;
}

Script::Script(std::shared_ptr<ScriptSource> source) : source_(std::move(source)) {}

int Script::peek() {
  if (at_ == buffer_.size()) {
    if (!source_) return -1;
    // The buffer grows to 64 KB for the read and is then cut to what arrived. Nothing read leaves
    // it empty with at_ at 0, so a later peek asks the source again.
    buffer_.resize(1 << 16);
    buffer_.resize(source_->read(buffer_.data(), buffer_.size()));
    at_ = 0;
    if (buffer_.empty()) return -1;
  }
  if (!started_) {
    started_ = true;
    // Editors on some systems begin a UTF-8 text with a byte-order mark.
    if (buffer_.size() >= 3 && buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      // started_ is already set, so the second peek looks for no further mark; it also refills the
      // buffer if the mark was all it held.
      at_ = 3;
      return peek();
    }
  }
  return static_cast<unsigned char>(buffer_[at_]);
}

int Script::get() {
  const int c = peek();
  if (c >= 0) ++at_;
  return c;
}

void Script::fail_quote(const std::string& why) {
  throw ScriptError{"bad script token " + std::to_string(position_) + ": '" + printable_token(quote_text_) + "' (" +
                    why + ")"};
}

Script Script::from_text(std::string text, const std::function<void(const ScriptToken&)>& check) {
  const auto shared = std::make_shared<const std::string>(std::move(text));
  {
    // Every token is read once now, so that a bad one stops the run before it starts.
    Script trial(std::make_shared<TextSource>(shared));
    // The trial keeps one token at a time, so checking a long script takes little memory.
    while (trial.read_one()) {
      if (check) check(trial.pending_.front());
      trial.pending_.clear();
    }
  }
  return Script(std::make_shared<TextSource>(shared));
}

Script Script::from_file(const std::string& path, const std::function<void(const ScriptToken&)>& check) {
  const std::string name = script_name(path);
  auto in = std::make_shared<platform::Input>();
  std::string reason;
  if (!in->open(path, reason)) throw ScriptError{"cannot read script " + name + ": " + reason};
  // An input that cannot be rewound, such as a pipe, gets no trial and its tokens never reach
  // check; a bad token then throws from has in the middle of the run.
  if (in->rewindable()) {
    {
      Script trial(std::make_shared<FileSource>(in, name));
      while (trial.read_one()) {
        if (check) check(trial.pending_.front());
        trial.pending_.clear();
      }
    }
    // The trial and the real Script share this input, so it must go back to the start or the run
    // would find nothing left.
    if (!in->rewind(reason)) throw ScriptError{"cannot read script " + name + ": " + reason};
  }
  return Script(std::make_shared<FileSource>(in, name));
}

// Indexes count from the start of the script, and first_ is that of pending_.front(). With first_
// = 5 and two tokens pending, has(7) reads one more, while has(4) is false because that token was
// let go.
bool Script::has(std::size_t i) {
  while (first_ + pending_.size() <= i)
    if (!read_one()) return false;
  return i >= first_;
}

// Stops when pending_ is empty, so first_ never moves past a token that has not been read.
void Script::let_go_before(std::size_t i) {
  while (first_ < i && !pending_.empty()) {
    pending_.pop_front();
    ++first_;
  }
}

// Adds one token to pending_ and returns true, or returns false at the end of the script. Quoted
// text gives one token per character over several calls, with in_quote_ carrying the state between
// them.
bool Script::read_one() {
  const auto fail = [&](std::string_view tok) {
    throw ScriptError{"bad script token " + std::to_string(position_) + ": '" + printable_token(tok) + "'"};
  };
  const auto take = [&](std::string& into, int c) {
    // Checked before the byte is added, so a word of exactly kMaxScriptToken bytes still passes.
    if (into.size() >= kMaxScriptToken)
      throw ScriptError{"bad script token " + std::to_string(position_) + ": longer than " +
                        std::to_string(kMaxScriptToken) + " bytes"};
    into += static_cast<char>(c);
  };
  if (in_quote_) {
    // "text": every character typed in turn; \" and \\ stand for themselves.
    const auto bad_text = [&](const std::string& why) {
      // The message shows the text up to its closing quote.
      for (int c; (c = get()) >= 0 && quote_text_.size() < kMaxScriptToken;) {
        quote_text_ += static_cast<char>(c);
        // The byte after a backslash is taken along with it, so that \" does not end the text
        // early.
        if (c == '\\' && peek() >= 0) quote_text_ += static_cast<char>(get());
        else if (c == '"') break;
      }
      fail_quote(why);
    };
    int c = get();
    if (c < 0) fail_quote("no closing quote");
    if (c == '"') {
      in_quote_ = false;
      // Whatever follows the closing quote starts a new token, even without a blank between. An
      // empty "" types nothing but still counts as a position.
      return read_one();
    }
    // quote_text_ gathers the whole quoted text with its opening quote and backslashes, so the
    // length limit holds for all of it, not for each character.
    take(quote_text_, c);
    if (c == '\\') {
      // The byte after a backslash is typed as it stands, so \n types the letter n and not Enter.
      c = get();
      if (c < 0) fail_quote("no closing quote");
      take(quote_text_, c);
    }
    ScriptToken t;
    t.text = std::string(1, static_cast<char>(c));
    // The rest of a character of more than one byte.
    if (c >= 0xC0) {
      // For the bytes C3 A9 the loop adds A9 to C3 and stops at the next byte outside 80 to BF. A
      // broken sequence is left for key_of to refuse.
      while (t.text.size() < 4 && peek() >= 0x80 && peek() < 0xC0) {
        const int more = get();
        take(quote_text_, more);
        t.text += static_cast<char>(more);
      }
    }
    if (!key_of(t.text, t)) bad_text(printable_token(t.text) + " cannot be typed");
    pending_.push_back(std::move(t));
    return true;
  }
  while (is_blank(peek())) get();
  if (peek() < 0) return false;
  // Counted once per word or quoted text, since the calls inside a quote return earlier; error
  // messages therefore number tokens from 1.
  ++position_;
  if (peek() == '"') {
    // A quote always begins text, so " 3" types a blank and a 3.
    in_quote_ = true;
    quote_text_ = std::string(1, static_cast<char>(get()));
    return read_one();
  }
  std::string word;
  while (peek() >= 0 && !is_blank(peek())) take(word, get());
  ScriptToken t;
  t.text = word;
  if (word == "dump") {
    t.kind = ScriptToken::Dump;
  } else if (word.starts_with("shot:")) {
    t.kind = ScriptToken::Shot;
    t.file = word.substr(5);
    if (t.file.empty()) fail(word);
  } else if (word.starts_with("wait:")) {
    t.kind = ScriptToken::Wait;
    const std::string_view digits = std::string_view(word).substr(5);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.wait_ticks);
    // The whole rest must be a number from 0 to 100,000,000: in wait:12x the parse stops before
    // the x, so the token fails.
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || t.wait_ticks < 0 ||
        t.wait_ticks > 100'000'000)
      fail(word);
  } else if (word.starts_with("hold:") || word.starts_with("release:")) {
    const bool hold = word.starts_with("hold:");
    t.kind = hold ? ScriptToken::Hold : ScriptToken::Release;
    // 5 and 8 are the lengths of "hold:" and "release:". Only modifiers can follow them.
    auto it = modifier_names().find(std::string_view(word).substr(hold ? 5 : 8));
    if (it == modifier_names().end()) fail(word);
    t.keys.push_back(it->second);
  } else if (auto it = modifier_names().find(word); it != modifier_names().end()) {
    t.keys.push_back(it->second);  // a lone modifier press
    t.chord = true;
  } else if (word.size() > 1 && word.find('+', 1) != std::string::npos) {
    // Modifier+...+key; the key may itself be "+" (as in Shift++).
    std::string_view rest = word;
    t.chord = true;
    // The search starts at 1 so that a leading "+" is left as the key. Ctrl+Alt+Del gives LCtrl,
    // then LAlt, and leaves Del; "Ctrl+" leaves an empty rest, which key_of refuses.
    for (auto plus = rest.find('+', 1); plus != std::string_view::npos; plus = rest.find('+', 1)) {
      auto mod = modifier_names().find(rest.substr(0, plus));
      if (mod == modifier_names().end()) fail(word);
      t.keys.push_back(mod->second);
      rest = rest.substr(plus + 1);
    }
    if (!key_of(rest, t)) fail(word);
  } else if (!key_of(word, t)) {
    fail(word);
  }
  pending_.push_back(std::move(t));
  return true;
}

std::vector<ScriptToken> parse_script(std::string_view script) {
  Script s = Script::from_text(std::string(script));
  std::vector<ScriptToken> out;
  // Nothing is let go here, so each token stays pending until the copy is complete.
  for (std::size_t i = 0; s.has(i); ++i) out.push_back(s[i]);
  return out;
}

}  // namespace hosts
