/*
 * Selects the character table and font of a code page, and turns screen codes into UTF-8 by
 * looking up each code's character and encoding it.
 */
#include "machine/code_page.h"

#include "machine/cp437.h"

namespace machine {

const std::array<char32_t, 256>& code_page_characters(CodePage page) {
  return page == CodePage::Cp850 ? kCp850 : kCp437;
}

const std::array<Glyph, 256>& code_page_font(CodePage page) {
  return page == CodePage::Cp850 ? kFont8x14Cp850 : kFont8x14;
}

std::string utf8_of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes carry 16 bits, hence the limit to the Basic Multilingual Plane: U+2592 becomes
    // E2 96 92.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string code_page_to_utf8(CodePage page, std::uint8_t code) {
  return utf8_of(code_page_characters(page)[code]);
}

std::string code_page_to_utf8(CodePage page, std::string_view codes) {
  std::string out;
  // Read as unsigned so that codes from 128 up do not turn into negative indexes.
  for (unsigned char c : codes) out += code_page_to_utf8(page, static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace machine
