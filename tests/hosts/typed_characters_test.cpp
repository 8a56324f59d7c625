#include "hosts/typed_characters.h"

#include <gtest/gtest.h>

#include <optional>

#include "machine/cp437.h"

namespace {

using hosts::code_points_of;
using hosts::pc_character_for;

struct Typed {
  const char* utf8;  // what a layout types
  std::optional<std::uint8_t> pc;
};

// The letters and signs of the layouts students have, as the PC shows them.
TEST(TypedCharacters, LayoutCharactersAsPcCharacters) {
  const Typed table[] = {
      {"a", 'a'},    {"Q", 'Q'},    {"-", '-'},    {".", '.'},    {"+", '+'},    {"0", '0'},    {" ", ' '},
      {"~", '~'},    {"é", 0x82},   {"è", 0x8A},   {"à", 0x85},   {"ç", 0x87},   {"ù", 0x97},   {"ê", 0x88},
      {"â", 0x83},   {"ô", 0x93},   {"ë", 0x89},   {"ï", 0x8B},   {"ñ", 0xA4},   {"Ñ", 0xA5},   {"ü", 0x81},
      {"Ü", 0x9A},   {"ö", 0x94},   {"Ö", 0x99},   {"ä", 0x84},   {"Ä", 0x8E},   {"ß", 0xE1},   {"å", 0x86},
      {"Å", 0x8F},   {"æ", 0x91},   {"Æ", 0x92},   {"É", 0x90},   {"Ç", 0x80},   {"£", 0x9C},   {"¥", 0x9D},
      {"¢", 0x9B},   {"µ", 0xE6},   {"°", 0xF8},   {"²", 0xFD},   {"¬", 0xAA},   {"½", 0xAB},   {"¿", 0xA8},
      {"¡", 0xAD},   {"«", 0xAE},   {"»", 0xAF},   {"±", 0xF1},   {"÷", 0xF6},   {"ª", 0xA6},   {"º", 0xA7},
      {"\u00A0", 0xFF},
      // Not in the code page: nothing is typed.
      {"€", std::nullopt}, {"ø", std::nullopt}, {"Ø", std::nullopt}, {"õ", std::nullopt}, {"È", std::nullopt},
      {"ẞ", std::nullopt}, {"¤", std::nullopt}, {"´", std::nullopt}, {"¨", std::nullopt},
      // In the code page only among the control codes, or a control code.
      {"§", std::nullopt}, {"¶", std::nullopt}, {"☺", std::nullopt}, {"←", std::nullopt}, {"⌂", std::nullopt},
      {"\t", std::nullopt}, {"\r", std::nullopt}, {"\x7f", std::nullopt}, {"\x1b", std::nullopt}};
  for (const Typed& t : table) {
    const std::u32string chars = code_points_of(t.utf8);
    ASSERT_EQ(chars.size(), 1u) << t.utf8;
    EXPECT_EQ(pc_character_for(chars[0]), t.pc) << t.utf8;
  }
}

// Every character the code page shows outside its control codes is typed as
// itself, so no letter is lost or swapped.
TEST(TypedCharacters, EveryShownCharacterComesBack) {
  for (int code = 0x20; code < 0x100; ++code) {
    if (code == 0x7F) continue;
    EXPECT_EQ(pc_character_for(machine::kCp437[code]), code) << code;
  }
}

TEST(TypedCharacters, Utf8DecodesWholeCharactersAndMarksBrokenOnes) {
  EXPECT_EQ(code_points_of(""), U"");
  EXPECT_EQ(code_points_of("-12.5"), U"-12.5");
  EXPECT_EQ(code_points_of("^q"), U"^q");  // a dead key before a letter it does not combine with
  EXPECT_EQ(code_points_of("ê€\U0001F600"), U"ê€\U0001F600");
  constexpr char32_t kBad = 0xFFFD;
  const std::pair<std::string, std::u32string> broken[] = {
      {"\x80", {kBad}},                      // continuation byte alone
      {"\xC3", {kBad}},                      // cut short at the end
      {"\xC3" "a", {kBad, U'a'}},            // cut short by a character
      {"\xC0\xAE", {kBad}},                  // overlong '.'
      {"\xED\xA0\x80", {kBad}},              // a surrogate
      {"\xF4\x90\x80\x80", {kBad}},          // beyond U+10FFFF
      {"\xFF" "1", {kBad, U'1'}},
  };
  for (const auto& [text, chars] : broken) EXPECT_EQ(code_points_of(text), chars) << text.size();
  EXPECT_EQ(pc_character_for(kBad), std::nullopt);
}

}  // namespace
