// The screen's character set: which character each of the 256 codes shows,
// and its glyphs. The English edition shows code page 437, the PC's own; the
// translated editions code page 850, the Western European one, whose
// capitals with accents they need.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/font.h"

namespace machine {

enum class CodePage : std::uint8_t { Cp437, Cp850 };

extern const std::array<char32_t, 256> kCp850;
extern const std::array<Glyph, 256> kFont8x14Cp850;

// Code -> Unicode character, and the code's glyph, in a code page.
const std::array<char32_t, 256>& code_page_characters(CodePage page);
const std::array<Glyph, 256>& code_page_font(CodePage page);

// Screen codes as UTF-8 text.
// The UTF-8 bytes of a character of the Basic Multilingual Plane.
std::string utf8_of(char32_t c);

std::string code_page_to_utf8(CodePage page, std::uint8_t code);
std::string code_page_to_utf8(CodePage page, std::string_view codes);

}  // namespace machine
