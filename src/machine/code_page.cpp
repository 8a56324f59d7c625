#include "machine/code_page.h"

#include "machine/cp437.h"

namespace machine {

const std::array<char32_t, 256>& code_page_characters(CodePage page) {
  return page == CodePage::Cp850 ? kCp850 : kCp437;
}

const std::array<Glyph, 256>& code_page_font(CodePage page) {
  return page == CodePage::Cp850 ? kFont8x14Cp850 : kFont8x14;
}

std::string code_page_to_utf8(CodePage page, std::uint8_t code) {
  const char32_t u = code_page_characters(page)[code];
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

std::string code_page_to_utf8(CodePage page, std::string_view codes) {
  std::string out;
  for (unsigned char c : codes) out += code_page_to_utf8(page, static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace machine
