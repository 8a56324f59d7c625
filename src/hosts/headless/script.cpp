#include "hosts/headless/script.h"

#include <cctype>
#include <charconv>
#include <map>

namespace hosts {
namespace {

using machine::PcKey;

const std::map<std::string, PcKey, std::less<>>& key_names() {
  static const std::map<std::string, PcKey, std::less<>> names = [] {
    std::map<std::string, PcKey, std::less<>> m{
        {"Enter", PcKey::Enter}, {"Esc", PcKey::Esc}, {"Backspace", PcKey::Backspace},
        {"Tab", PcKey::Tab}, {"Space", PcKey::Space}, {"Up", PcKey::Up}, {"Down", PcKey::Down},
        {"Left", PcKey::Left}, {"Right", PcKey::Right}, {"Home", PcKey::Home}, {"End", PcKey::End},
        {"PgUp", PcKey::PgUp}, {"PgDn", PcKey::PgDn}, {"Ins", PcKey::Ins}, {"Del", PcKey::Del},
        {"F11", PcKey::F11}, {"F12", PcKey::F12},
    };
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

// A key written as a name or a single printable character.
bool key_of(std::string_view word, std::vector<PcKey>& keys) {
  if (auto it = key_names().find(word); it != key_names().end()) {
    keys.push_back(it->second);
    return true;
  }
  if (word.size() == 1 && std::isprint(static_cast<unsigned char>(word[0]))) {
    auto typed = machine::key_for_char(word[0]);
    if (!typed) return false;
    if (typed->shift) keys.push_back(PcKey::LShift);
    keys.push_back(typed->key);
    return true;
  }
  return false;
}

}  // namespace

std::vector<ScriptToken> parse_script(std::string_view script) {
  std::vector<ScriptToken> out;
  std::size_t i = 0;
  int position = 0;
  while (true) {
    while (i < script.size() && std::isspace(static_cast<unsigned char>(script[i]))) ++i;
    if (i >= script.size()) break;
    ++position;
    const std::size_t start = i;
    const auto fail = [&](std::string_view tok) {
      throw ScriptError{"bad script token " + std::to_string(position) + ": '" + std::string(tok) + "'"};
    };
    if (script[i] == '"' && i + 1 < script.size() && !std::isspace(static_cast<unsigned char>(script[i + 1]))) {
      // "text": every character typed in turn; \" and \\ stand for themselves.
      std::string text;
      ++i;
      bool closed = false;
      while (i < script.size()) {
        char c = script[i++];
        if (c == '\\' && i < script.size()) {
          text += script[i++];
          continue;
        }
        if (c == '"') {
          closed = true;
          break;
        }
        text += c;
      }
      if (!closed) fail(script.substr(start, i - start));
      for (char c : text) {
        ScriptToken t;
        t.text = std::string(1, c);
        if (!key_of(t.text, t.keys)) fail(script.substr(start, i - start));
        out.push_back(t);
      }
      continue;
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
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t.wait_ticks);
      if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || t.wait_ticks < 0 ||
          t.wait_ticks > 100'000'000)
        fail(word);
    } else if (word.starts_with("hold:") || word.starts_with("release:")) {
      const bool hold = word.starts_with("hold:");
      t.kind = hold ? ScriptToken::Hold : ScriptToken::Release;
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
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace hosts
