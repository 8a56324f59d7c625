/*
 * Turns the machine's video memory into colours or into characters without changing the machine.
 * For colours, text cells are drawn through the font of the loaded code page and graphics pixels
 * go through the palette. For characters, text cells give their codes directly, while each
 * graphics cell is reduced to a bit pattern and looked up in an index of the font's glyphs.
 */
#include "machine/display.h"

#include <array>
#include <map>

#include "machine/code_page.h"

namespace machine {

const std::uint32_t kDisplayRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Depends on the clock alone, so blinking cells and the cursor share one phase, visible from cycle
// 0.
bool blink_visible(Cycles now) { return (now / kBlinkHalfPeriod) % 2 == 0; }

namespace {

// A monochrome display shows attributes as light, bright, dark or inverse.
void mono_colours(std::uint8_t attr, std::uint8_t& fg, std::uint8_t& bg) {
  const bool bright = (attr & 0x08) != 0;
  // The mask drops the blink and bright bits, so 0x70 and 0xF8 both come out inverse.
  if ((attr & 0x77) == 0x70) {
    fg = 0;
    bg = 7;
  } else if ((attr & 0x07) == 0) {
    // Any other attribute with foreground 0, such as 0x10, shows nothing.
    fg = bg = 0;
  } else {
    fg = bright ? 15 : 7;
    bg = 0;
  }
}

void render_text(const Machine& pc, Cycles now, std::vector<std::uint8_t>& out) {
  const bool mono = pc.mono_display();
  const TextPage& page = pc.shown_text();
  const bool blink_on = blink_visible(now);
  const auto& font = code_page_font(pc.code_page());
  for (int r = 0; r < kTextRows; ++r) {
    for (int c = 0; c < kTextCols; ++c) {
      const Cell cell = page[r * kTextCols + c];
      // Bit 7 is the blink bit, which leaves three bits for the background: 0x9E is colour 14 on
      // 1, blinking.
      std::uint8_t fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
      if (mono) mono_colours(cell.attr, fg, bg);
      const bool hidden = (cell.attr & 0x80) && !blink_on;
      const Glyph& g = font[cell.ch];
      const bool cursor_here = pc.cursor_visible() && blink_on && r == pc.cursor_row() && c == pc.cursor_col();
      for (int y = 0; y < kGlyphHeight; ++y) {
        std::uint8_t bits = hidden ? 0 : g[y];
        if (cursor_here && y >= 11 && y <= 12) bits = 0xFF;
        std::uint8_t* px = &out[(r * kGlyphHeight + y) * kScreenWidth + c * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x) px[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

using Bitmap = std::array<std::uint8_t, kGlyphHeight>;

std::map<Bitmap, int> make_glyph_index(CodePage page) {
  const auto& font = code_page_font(page);
  std::map<Bitmap, int> m;
  // Where codes share a glyph the last one written stays, so counting down lets the lowest code
  // win. The second pass is needed because a code below 32 would otherwise beat its ASCII twin.
  for (int code = 255; code >= 0; --code) m[font[code]] = code;
  for (int code = 126; code >= 32; --code) m[font[code]] = code;  // plain ASCII wins ties
  return m;
}

const std::map<Bitmap, int>& glyph_index(CodePage page) {
  // Both indexes are built on the first call and kept, since screen_text may look up 2,000 cells
  // each time.
  static const std::map<Bitmap, int> cp437 = make_glyph_index(CodePage::Cp437);
  static const std::map<Bitmap, int> cp850 = make_glyph_index(CodePage::Cp850);
  return page == CodePage::Cp850 ? cp850 : cp437;
}

}  // namespace

std::vector<std::uint8_t> render_colours(const Machine& pc, Cycles now) {
  std::vector<std::uint8_t> out(kScreenWidth * kScreenHeight, 0);
  if (pc.mode() == VideoMode::Text80x25) {
    render_text(pc, now, out);
  } else {
    const auto& px = pc.pixels();
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = pc.palette(px[i]);
  }
  return out;
}

int graphics_cell_char(const Machine& pc, int row0, int col0) {
  // Compare displayed colours, so colour 0 on a remapped palette counts as
  // the colour it shows.
  std::uint8_t colours[2];
  int ncolours = 0;
  std::array<std::uint8_t, kGlyphHeight * kGlyphWidth> cell{};
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      const std::uint8_t c = pc.palette(pc.pixel(col0 * kGlyphWidth + x, row0 * kGlyphHeight + y));
      cell[y * kGlyphWidth + x] = c;
      int k = 0;
      while (k < ncolours && colours[k] != c) ++k;
      if (k == ncolours) {
        // A glyph has only a foreground and a background, so a third colour rules out a character.
        if (ncolours == 2) return -1;
        colours[ncolours++] = c;
      }
    }
  }
  // With one colour there is no telling ink from background, so a completely filled cell also
  // reads as a blank.
  if (ncolours == 1) return ' ';
  const auto bitmap_of = [&](std::uint8_t fg) {
    Bitmap b{};
    for (int y = 0; y < kGlyphHeight; ++y)
      for (int x = 0; x < kGlyphWidth; ++x)
        if (cell[y * kGlyphWidth + x] == fg) b[y] |= static_cast<std::uint8_t>(0x80 >> x);
    return b;
  };
  // The cell has 112 pixels; the first colour found is tried first as the foreground if it covers
  // at most 56 of them.
  int count0 = 0;
  for (auto c : cell) count0 += c == colours[0];
  // The colour with fewer pixels is the likelier foreground.
  const std::uint8_t first = count0 <= static_cast<int>(cell.size()) / 2 ? colours[0] : colours[1];
  const std::uint8_t second = first == colours[0] ? colours[1] : colours[0];
  const auto& index = glyph_index(pc.code_page());
  // A glyph that fills more than half its cell, say 70 pixels, has its background tried first; the
  // second round finds it if that inverse shape is not in the font.
  for (std::uint8_t fg : {first, second}) {
    auto it = index.find(bitmap_of(fg));
    if (it != index.end()) return it->second;
  }
  return -1;
}

std::string screen_text(const Machine& pc) {
  std::string out;
  for (int r = 0; r < kTextRows; ++r) {
    for (int c = 0; c < kTextCols; ++c) {
      // Text is read from the page the adapter shows, so a monochrome adapter gives the monochrome
      // page.
      if (pc.mode() == VideoMode::Text80x25) {
        out += code_page_to_utf8(pc.code_page(), pc.shown_text()[r * kTextCols + c].ch);
      } else {
        const int ch = graphics_cell_char(pc, r, c);
        out += ch < 0 ? std::string("\u00B7") : code_page_to_utf8(pc.code_page(), static_cast<std::uint8_t>(ch));
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace machine
