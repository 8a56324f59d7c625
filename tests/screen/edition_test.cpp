#include "screen/edition.h"

#include <gtest/gtest.h>

#include <string>

#include "lesson_routines/value_entry.h"
#include "machine/display.h"
#include "screen/number_formats.h"
#include "screen/show_screen.h"
#include "screen/words.h"
#include "test_machine.h"
#include "words/start_up.h"

using screen::Edition;

namespace {

// Each test leaves the course in English, as every other test expects it.
struct Editions : testing::Test {
  testing_support::TestMachine m;
  ~Editions() override { screen::set_edition(Edition::English); }
};

TEST_F(Editions, LanguageCodesNameTheEditions) {
  for (const Edition e : screen::kEditions) EXPECT_EQ(screen::edition_from_code(screen::edition_code(e)), e);
  EXPECT_EQ(screen::edition_from_code("es"), Edition::Spanish);
  EXPECT_EQ(screen::edition_from_code("de"), Edition::German);
  EXPECT_FALSE(screen::edition_from_code("EN").has_value());
  EXPECT_FALSE(screen::edition_from_code("").has_value());
}

// A translated edition loads code page 850 into the screen's font; English
// puts code page 437 back.
TEST_F(Editions, AnEditionLoadsItsCodePage) {
  m.pc.cell(0, 0) = {0xB5, 0x07};
  screen::set_edition(Edition::French);
  EXPECT_EQ(m.pc.code_page(), machine::CodePage::Cp850);
  EXPECT_EQ(machine::screen_text(m.pc).substr(0, 2), "Á");
  screen::set_edition(Edition::English);
  EXPECT_EQ(m.pc.code_page(), machine::CodePage::Cp437);
  EXPECT_EQ(machine::screen_text(m.pc).substr(0, 3), "╡");
}

// Every shown value has a decimal comma in a translated edition, in the same
// width and rounding as English, and English keeps its point.
TEST_F(Editions, TranslatedEditionsWriteADecimalComma) {
  struct Case {
    double value;
    const char* picture;  // empty: the default format
    const char* english;
    const char* translated;
  };
  const Case cases[] = {
      {0.5, "", " .5 ", " ,5 "},
      {-12.25, "", "-12.25 ", "-12,25 "},
      {30, "", " 30 ", " 30 "},
      {1.5e20, "", " 1.5E+20 ", " 1,5E+20 "},
      {5.7735027, "###.###", "  5.774", "  5,774"},
      {-0.6, "##.####", "-0.6000", "-0,6000"},
      {12345.5, "###.#", "%12345.5", "%12345,5"},
  };
  for (const Edition e : screen::kEditions) {
    screen::set_edition(e);
    for (const Case& c : cases) {
      const std::string got =
          *c.picture ? screen::format_picture(c.value, c.picture) : screen::format_default(c.value);
      EXPECT_EQ(got, e == Edition::English ? c.english : c.translated) << screen::edition_code(e) << " " << c.value;
    }
  }
  screen::set_edition(Edition::German);
  EXPECT_EQ(screen::format_picture_within(5.729578e49, "###.###", 12), "5,729578E+49");
}

// A typed answer takes the comma and the point alike in a translated
// edition; in English a comma still ends the number.
TEST_F(Editions, TranslatedEditionsReadTheCommaAsThePoint) {
  using lesson_routines::text_to_double;
  using lesson_routines::text_to_number;
  EXPECT_EQ(text_to_number("12,5"), 12.0f);
  EXPECT_EQ(text_to_double("1,000"), 1.0);
  for (const Edition e : {Edition::Spanish, Edition::French, Edition::German}) {
    screen::set_edition(e);
    EXPECT_EQ(text_to_number("12,5"), text_to_number("12.5"));
    EXPECT_EQ(text_to_double("-0,125"), -0.125);
    EXPECT_EQ(text_to_double(",5E2"), 50.0);
    // One decimal point only: a second one ends the number, comma or point.
    EXPECT_EQ(text_to_double("1,2,3"), 1.2);
    EXPECT_EQ(text_to_double("1.2,3"), 1.2);
  }
}

// A page of an edition the build holds is that edition's own; where the
// build holds none, the English page.
TEST_F(Editions, TextPagesComeFromTheEdition) {
  const auto& english = screen::all_pages();
  ASSERT_FALSE(english.empty());
  for (const Edition e : screen::kEditions) {
    screen::set_edition(e);
    const auto& pages = screen::all_pages(e);
    // Built: its pages and its words (one entry stands for them all: the
    // compiler refuses an edition that lacks any).
    const bool words = e == Edition::English ||
                       !words::start_up::needs_colour_display.translations[static_cast<std::size_t>(e) - 1].empty();
    EXPECT_EQ(screen::edition_built(e), e == Edition::English || (!pages.empty() && words)) << screen::edition_code(e);
    for (std::size_t i = 0; i < english.size(); ++i) {
      const screen::ScreenImage& shown = screen::edition_image(*english[i].image, e);
      EXPECT_EQ(&shown, pages.empty() ? english[i].image : pages[i].image) << english[i].id;
      if (!pages.empty()) {
        EXPECT_EQ(pages[i].id, english[i].id);
      }
    }
    screen::show_screen(*english[3].image, 0);
    EXPECT_EQ(m.pc.shown_text()[3 * 80 + 30].ch,
              screen::decode_screen_image(screen::edition_image(*english[3].image, e))[3 * 80 + 30].ch);
  }
}

// A text shows the lines of the edition shown, English where the edition
// has none, always in the English text's place and limits.
TEST_F(Editions, WordsShowTheEditionsLines) {
  static constexpr std::string_view english[] = {"Angle A = {}°", "Press Any Key"};
  static constexpr std::string_view spanish[] = {"Ángulo A = {}°", "Pulse una tecla"};
  static constexpr int limits[] = {20};
  const screen::Words w{screen::TextForm::Cells, 3, 5, 14, false, limits, english, {{spanish, {}, {}}}};
  EXPECT_EQ(w.line(1), "Press Any Key");
  screen::set_edition(Edition::Spanish);
  EXPECT_EQ(w.line(0), "Ángulo A = {}°");
  EXPECT_EQ(w.shown_lines().size(), 2u);
  screen::set_edition(Edition::German);
  EXPECT_EQ(w.line(1), "Press Any Key");

  // Drawn in code page 850, read back as the edition's letters.
  screen::set_edition(Edition::Spanish);
  m.pc.set_mode(machine::VideoMode::Graphics640x350);
  screen::show_filled(w, {"30"});
  const std::string screen = machine::screen_text(m.pc);
  std::size_t row3 = 0;
  for (int r = 0; r < 2; ++r) row3 = screen.find('\n', row3) + 1;
  const std::string line = screen.substr(row3, screen.find('\n', row3) - row3);
  EXPECT_NE(line.find("Ángulo A = 30°"), std::string::npos) << line;
}

}  // namespace
