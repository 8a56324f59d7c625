/*
 * Converts between UTF-8 and the machine's code page, and paints the converted text as 8 x 14
 * glyphs. The print functions convert first and split into lines afterwards: once converted, one
 * byte is one character cell, so draw_lines can count columns in bytes. Conversion and drawing
 * both ask the machine for its current code page, so codes and glyphs match. A machine must
 * therefore be attached before anything but to_code_page and cp437 is called.
 */
#include "screen/text.h"

#include <algorithm>
#include <map>

#include "bios/machine_access.h"
#include "machine/code_page.h"
#include "machine/font.h"

namespace screen {
namespace {

constexpr int kCharHeight = 14;  // 0040:0085 in the 640 x 350 mode

void draw_text(int x, int y, std::string_view text, int colour) {
  machine::Machine& m = bios::pc();
  const std::uint8_t c = static_cast<std::uint8_t>(colour & 15);
  for (unsigned char ch : text) {
    const machine::Glyph& g = machine::code_page_font(m.code_page())[ch];
    for (int row = 0; row < kCharHeight; ++row) {
      const std::uint8_t bits = g[row];
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (0x80 >> bit)) m.set_pixel(x + bit, y + row, c);
    }
    x += 8;
  }
}

// The first line holds what fits up to column 80; the rest follows in lines
// of 80 from column 1, one character row further down each.
void draw_lines(int y, int column, std::string_view text, int colour) {
  if (text.empty()) return;
  // At column 80 one character fits: "Hello" puts "H" at x = 632 and "ello" at x = 0 on the next
  // line.
  const int first = std::max(0, 80 - (column - 1));
  draw_text(8 * (column - 1), y, text.substr(0, std::min<std::size_t>(first, text.size())), colour);
  for (std::size_t pos = first; pos < text.size(); pos += 80) {
    y += kCharHeight;
    if (y >= machine::kScreenHeight) break;
    draw_text(0, y, text.substr(pos, 80), colour);
  }
}

}  // namespace

std::string to_code_page(machine::CodePage page, std::string_view utf8) {
  static const auto reverse = [](machine::CodePage p) {
    std::map<char32_t, char> m;
    const auto& characters = machine::code_page_characters(p);
    // Counting down lets the lowest code win when a character occurs more than once in the page.
    // The space is then set explicitly, whatever the table gave.
    for (int code = 255; code >= 0; --code) m[characters[code]] = static_cast<char>(code);
    m[U' '] = ' ';
    return m;
  };
  static const std::map<char32_t, char> to_cp437 = reverse(machine::CodePage::Cp437);
  static const std::map<char32_t, char> to_cp850 = reverse(machine::CodePage::Cp850);
  // Any page other than 850 uses the 437 table.
  const std::map<char32_t, char>& to_code = page == machine::CodePage::Cp850 ? to_cp850 : to_cp437;
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t u = b;
    int len = 1;
    // The lead byte gives the sequence length and the top bits of the character; each following
    // byte adds six more. C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9, "é".
    if (b >= 0xF0) { u = b & 0x07; len = 4; }
    else if (b >= 0xE0) { u = b & 0x0F; len = 3; }
    else if (b >= 0xC0) { u = b & 0x1F; len = 2; }
    // The size test stops a sequence cut off by the end of the text from being read past it.
    for (int k = 1; k < len && i + k < utf8.size(); ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    // Codes 0x20 to 0x7F pass through unchanged. Control characters are looked up like the rest
    // and become "?" if the page has no entry for them.
    if (u < 0x80 && u >= 0x20) {
      out += static_cast<char>(u);
    } else {
      auto it = to_code.find(u);
      out += it != to_code.end() ? it->second : '?';
    }
  }
  return out;
}

std::string cp437(std::string_view utf8) { return to_code_page(machine::CodePage::Cp437, utf8); }

std::string screen_codes(std::string_view utf8) { return to_code_page(bios::pc().code_page(), utf8); }

std::string from_screen_codes(std::string_view codes) { return machine::code_page_to_utf8(bios::pc().code_page(), codes); }

void print_at(int row, int column, std::string_view text, int colour) {
  draw_lines(kCharHeight * (row - 1), column, screen_codes(text), colour);
}

void print_at_graphics(int pixel_row, int column, std::string_view text, int colour) {
  draw_lines(pixel_row, column, screen_codes(text), colour);
}

}  // namespace screen
