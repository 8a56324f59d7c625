#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "machine/code_page.h"
#include "machine/cp437.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "test_machine.h"

using machine::CodePage;

namespace {

std::string run_python(const std::string& code) {
  const std::string cmd = "python3 -c \"import sys; sys.path.insert(0, '" TRIGCOURSE_SOURCE_DIR "/tools'); " + code + "\"";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
  return out;
}

std::string hex_table(const std::array<char32_t, 256>& table) {
  std::string out;
  char buf[16];
  for (char32_t u : table) {
    std::snprintf(buf, sizeof buf, "%X ", static_cast<unsigned>(u));
    out += buf;
  }
  return out;
}

int code_of(CodePage page, char32_t u) {
  const auto& table = machine::code_page_characters(page);
  for (int code = 1; code < 255; ++code)
    if (table[code] == u) return code;
  return -1;
}

}  // namespace

// The program's tables are the ones the page compiler and the font tool use.
TEST(CodePages, TablesMatchTheBuildTools) {
  const std::string print = "print(' '.join('%X' % ord(c) for c in T) + ' ', end='')";
  EXPECT_EQ(hex_table(machine::kCp437), run_python("from cp437 import CP437 as T; " + print));
  EXPECT_EQ(hex_table(machine::kCp850), run_python("from cp850 import CP850 as T; " + print));
}

// Every letter the three translated editions write has a glyph of its own,
// and the signs the course uses stay on the screen in code page 850.
TEST(CodePages, EditionsShowTheirLettersAndTheCoursesSigns) {
  const std::u32string letters =
      U"ÁÉÍÓÚÑÜáéíóúñü¿¡«»ÀÂÇÈÊËÎÏÔÙÛàâçèêëîïôùûÿÄÖäöß";
  const std::u32string signs = U"°²·½÷Θπ√∞≈█▲▼←↑→↓•─│┌┐└┘├┤┬┴┼═║╔╗╚╝▀▄";
  const auto& font = machine::code_page_font(CodePage::Cp850);
  for (char32_t u : letters + signs) {
    const int code = code_of(CodePage::Cp850, u);
    ASSERT_GE(code, 0) << "U+" << std::hex << static_cast<unsigned>(u);
    EXPECT_NE(font[code], machine::Glyph{}) << code;
    for (int other = 1; other < 255; ++other) {
      if (other != code && machine::kCp850[other] != u) {
        EXPECT_NE(font[other], font[code]) << code << " " << other;
      }
    }
  }
  // Both sets keep the first half, glyphs included, so ASCII text looks the same.
  for (int code = 0; code < 128; ++code) {
    EXPECT_EQ(machine::kCp850[code], machine::kCp437[code]) << code;
    EXPECT_EQ(machine::kFont8x14Cp850[code], machine::kFont8x14[code]) << code;
  }
}

// The machine shows, and reads back, the code page its font holds.
TEST(CodePages, TheScreenShowsTheLoadedCodePage) {
  testing_support::TestMachine m;
  const int a_acute = code_of(CodePage::Cp850, U'Á');
  ASSERT_EQ(a_acute, 0xB5);
  m.pc.cell(0, 0) = {static_cast<std::uint8_t>(a_acute), 0x07};
  EXPECT_EQ(machine::screen_text(m.pc).substr(0, 3), "╡");
  const auto before = machine::render_colours(m.pc, 0);
  m.pc.load_code_page(CodePage::Cp850);
  EXPECT_EQ(machine::screen_text(m.pc).substr(0, 2), "Á");
  EXPECT_NE(machine::render_colours(m.pc, 0), before);

  // On the graphics page a cell is read back by its glyph in the loaded font.
  m.pc.set_mode(machine::VideoMode::Graphics640x350);
  const auto& glyph = machine::kFont8x14Cp850[a_acute];
  for (int y = 0; y < machine::kGlyphHeight; ++y)
    for (int x = 0; x < machine::kGlyphWidth; ++x) m.pc.set_pixel(x, y, (glyph[y] & (0x80 >> x)) ? 15 : 1);
  EXPECT_EQ(machine::graphics_cell_char(m.pc, 0, 0), a_acute);
  EXPECT_EQ(machine::code_page_to_utf8(CodePage::Cp850, "\xB5\xD5\xE8"), "Á√Θ");
}
