/*
 * Turns script text into key, wait and snapshot tokens. One reader, read_one, does the work: it
 * keeps its place in pos_, position_ and quote_start_ and appends to pending_. from_text first
 * runs a throwaway Script over the shared text, so errors are thrown before a token is used, and
 * returns another that starts from the beginning. has reads ahead up to the token asked for and
 * let_go_before drops passed ones, while first_ keeps the numbering steady.
 */
#include "hosts/headless/script.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <map>

namespace hosts {
namespace {

using machine::PcKey;

// The std::less<> comparison lets a string_view be looked up without making a string of it.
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
    for (int i = 0; i < 10; ++i) {
      std::string name(1, 'F');
      name += std::to_string(i + 1);
      // Counts up from F1, so F1 to F10 must be consecutive in PcKey. F11 and F12 are named in the
      // table instead.
      m[name] = static_cast<PcKey>(static_cast<int>(PcKey::F1) + i);
    }
    return m;
  }();
  return names;
}

// Ctrl, Alt and Shift without a side mean the left-hand keys.
const std::map<std::string, PcKey, std::less<>>& modifier_names() {
  static const std::map<std::string, PcKey, std::less<>> names{
      {"Ctrl", PcKey::LCtrl}, {"Alt", PcKey::LAlt}, {"Shift", PcKey::LShift},
      {"LCtrl", PcKey::LCtrl}, {"LAlt", PcKey::LAlt}, {"LShift", PcKey::LShift},
      {"RCtrl", PcKey::RCtrl}, {"RAlt", PcKey::RAlt}, {"RShift", PcKey::RShift},
  };
  return names;
}

// A key written as a name or a single printable character.
bool key_of(std::string_view word, std::vector<PcKey>& keys) {
  // No name in the table is a single character, so this lookup cannot hide a typed one.
  if (auto it = key_names().find(word); it != key_names().end()) {
    keys.push_back(it->second);
    return true;
  }
  if (word.size() == 1 && std::isprint(static_cast<unsigned char>(word[0]))) {
    auto typed = machine::key_for_char(word[0]);
    if (!typed) return false;
    // Shift goes in before its key because keys are pressed in order. Both are appended, so the
    // modifiers of a chord stay in front.
    if (typed->shift) keys.push_back(PcKey::LShift);
    keys.push_back(typed->key);
    return true;
  }
  return false;
}

}  // namespace

// The limit counts bytes of the token before escaping, so the result can be up to four times as
// long, plus the note. A newline shows as \x0a, and a token of 50 bytes shows its first 40 and
// then "... (50 bytes)".
std::string printable_token(std::string_view token) {
  constexpr std::size_t kShown = 40;
  std::string out;
  for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (token.size() > kShown) out += "... (" + std::to_string(token.size()) + " bytes)";
  return out;
}

Script Script::from_text(std::string text, const std::function<void(const ScriptToken&)>& check) {
  Script s;
  s.text_ = std::make_shared<const std::string>(std::move(text));
  {
    // Every token is read once now, so that a bad one stops the run before it starts.
    Script trial;
    // The trial has its own position in the same text, so reading it through leaves s at the
    // start.
    trial.text_ = s.text_;
    while (trial.read_one()) {
      if (check) check(trial.pending_.front());
      // Tokens are dropped as soon as they are checked, so the check holds one at a time.
      trial.pending_.clear();
    }
  }
  return s;
}

// The sum first_ + pending_.size() is the number of the next token to be read. With first_ at 3
// and two tokens pending, has(5) reads one more. A number below first_ gives false, as that token
// is gone.
bool Script::has(std::size_t i) {
  while (first_ + pending_.size() <= i)
    if (!read_one()) return false;
  return i >= first_;
}

// Stops when pending_ runs empty, so first_ does not count past tokens that have yet to be read.
void Script::let_go_before(std::size_t i) {
  while (first_ < i && !pending_.empty()) {
    pending_.pop_front();
    ++first_;
  }
}

bool Script::read_one() {
  // A Script made from a token list has no text, so it ends with the tokens it was given.
  if (!text_) return false;
  const std::string_view script = *text_;
  std::size_t& i = pos_;
  const auto fail = [&](std::string_view tok) {
    throw ScriptError{"bad script token " + std::to_string(position_) + ": '" + printable_token(tok) + "'"};
  };
  // Quoted text gives one token a call, so this state has to outlast the call.
  if (quote_start_ != std::string::npos) {
    // "text": every character typed in turn; \" and \\ stand for themselves.
    const auto bad_text = [&] {
      // Looks for the closing quote so that the message can show the whole text. Escapes are
      // skipped in pairs, and a backslash at the very end can carry end past the script, which the
      // min below corrects.
      std::size_t end = i;
      while (end < script.size() && script[end] != '"') end += script[end] == '\\' ? 2 : 1;
      fail(script.substr(quote_start_, std::min(end + 1, script.size()) - quote_start_));
    };
    if (i >= script.size()) bad_text();
    char c = script[i++];
    if (c == '"') {
      quote_start_ = std::string::npos;
      // The closing quote is no token itself, so reading goes straight on. A word may follow
      // without a blank: "ab"c gives a, b and c.
      return read_one();
    }
    // A backslash takes the next character as it is, whatever it is.
    if (c == '\\' && i < script.size()) c = script[i++];
    ScriptToken t;
    t.text = std::string(1, c);
    if (!key_of(t.text, t.keys)) bad_text();
    pending_.push_back(std::move(t));
    return true;
  }
  while (i < script.size() && std::isspace(static_cast<unsigned char>(script[i]))) ++i;
  if (i >= script.size()) return false;
  // Quoted text counts as one position however many tokens it gives: in "ab" x, the x is at
  // position 2.
  ++position_;
  const std::size_t start = i;
  // A quote followed by a blank or by the end of the script is the quote key itself.
  if (script[i] == '"' && i + 1 < script.size() && !std::isspace(static_cast<unsigned char>(script[i + 1]))) {
    quote_start_ = i++;
    return read_one();
  }
  while (i < script.size() && !std::isspace(static_cast<unsigned char>(script[i]))) ++i;
  const std::string_view word = script.substr(start, i - start);
  ScriptToken t;
  t.text = std::string(word);
  if (word == "dump") {
    t.kind = ScriptToken::Dump;
  } else if (word.starts_with("shot:")) {
    t.kind = ScriptToken::Shot;
    t.file = std::string(word.substr(5));
    if (t.file.empty()) fail(word);
  } else if (word.starts_with("wait:")) {
    t.kind = ScriptToken::Wait;
    const auto digits = word.substr(5);
    // A number with something after it, as in wait:12x, leaves p short of the end and is refused.
    // from_chars accepts a minus sign, so negative values need their own test; 0 and 100'000'000
    // both pass.
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.wait_ticks);
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || t.wait_ticks < 0 ||
        t.wait_ticks > 100'000'000)
      fail(word);
  } else if (word.starts_with("hold:") || word.starts_with("release:")) {
    const bool hold = word.starts_with("hold:");
    t.kind = hold ? ScriptToken::Hold : ScriptToken::Release;
    // 5 and 8 are the lengths of "hold:" and "release:".
    auto it = modifier_names().find(word.substr(hold ? 5 : 8));
    if (it == modifier_names().end()) fail(word);
    t.keys.push_back(it->second);
  } else if (auto it = modifier_names().find(word); it != modifier_names().end()) {
    t.keys.push_back(it->second);  // a lone modifier press
    t.chord = true;
  } else if (word.size() > 1 && word.find('+', 1) != std::string_view::npos) {
    // Modifier+...+key; the key may itself be "+" (as in Shift++).
    std::string_view rest = word;
    t.chord = true;
    // Each search starts at index 1, so a "+" in front is left to be the key. Shift++ splits at
    // index 5, leaving "+", where nothing more is found; Ctrl+Alt+x gives LCtrl and LAlt and
    // leaves x.
    for (auto plus = rest.find('+', 1); plus != std::string_view::npos; plus = rest.find('+', 1)) {
      auto mod = modifier_names().find(rest.substr(0, plus));
      if (mod == modifier_names().end()) fail(word);
      t.keys.push_back(mod->second);
      rest = rest.substr(plus + 1);
    }
    if (!key_of(rest, t.keys)) fail(word);
  } else if (!key_of(word, t.keys)) {
    fail(word);
  }
  pending_.push_back(std::move(t));
  return true;
}

// Goes through the text twice, once for the check in from_text and once here through has.
std::vector<ScriptToken> parse_script(std::string_view script) {
  Script s = Script::from_text(std::string(script));
  std::vector<ScriptToken> out;
  for (std::size_t i = 0; s.has(i); ++i) out.push_back(s[i]);
  return out;
}

}  // namespace hosts
