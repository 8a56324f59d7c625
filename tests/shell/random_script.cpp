/*
 * Builds scripts that go to the main menu and on with tokens from one table, chosen by a seeded
 * generator or by the bytes given. A failing script can be rebuilt from its seed, as long as the
 * table keeps its order and length.
 */
#include "shell/random_script.h"

#include <iterator>
#include <random>
#include <string_view>

#include "session.h"

namespace testing_support {
namespace {

const char* const kTokens[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "q", "x", "1", "5", "0", "-", ".", "+", " ", "Enter",
    "Esc", "Backspace", "Tab", "Up", "Left", "F1", "F11", "Ctrl", "Alt", "Shift", "Ctrl+x", "Alt+x",
    "Ctrl+Alt+x", "Ctrl+Enter", "hold:Ctrl", "release:Ctrl", "hold:Alt", "release:Alt", "wait:3", "wait:40",
    "\"30\"", "\"-200\"", "\"1E-40\"", "\"12345678901\"", "\"&HFFFFFFFFFF\""};

}  // namespace

std::string random_script(unsigned seed, int tokens) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kTokens) - 1);
  std::string s = kToMenu;
  for (int i = 0; i < tokens; ++i) {
    s += ' ';
    const char* t = kTokens[pick(rng)];
    // Keep the run going: quitting ends it early, so it is rare.
    if (std::string_view(t) == "q" && rng() % 8 != 0) t = "x";
    s += t;
  }
  return s;
}

std::string script_of_bytes(std::span<const std::uint8_t> bytes) {
  std::string s = kToMenu;
  for (std::uint8_t b : bytes) {
    s += ' ';
    // The remainder keeps any byte inside the 44 tokens: 53 gives index 9, "q". Quitting is not
    // made rarer here.
    s += kTokens[b % std::size(kTokens)];
  }
  return s;
}

}  // namespace testing_support
