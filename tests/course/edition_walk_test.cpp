// Each translated edition walked through the whole course on the headless
// host, every screen held against the English one at the same place; and
// the walk's checks proven on small screens made for them.
#include "course/edition_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "course/course.h"
#include "screen/screen_images.h"

using edition_walk::Shot;

namespace {

// Characters, not bytes, of a UTF-8 text.
std::size_t length(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A screen of 25 rows of 80 cells with `text` on row 1.
std::string screen_with(const std::string& text) {
  std::string s = text + std::string(80 - length(text), ' ') + "\n";
  for (int r = 2; r <= 25; ++r) s += std::string(80, ' ') + "\n";
  return s;
}

Shot shot_of(const std::string& row1) { return {"fixture", true, screen_with(row1), {}, {}}; }

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

TEST(EditionWalkChecks, EnglishLeftOnAScreenIsFound) {
  const std::set<std::string> own = {"pulse", "una", "tecla", "ángulo", "winkel", "der", "the", "position"};
  struct Case {
    const char* theirs;
    const char* english;
    std::vector<std::string> found;  // each a part of one finding, in order
    std::set<std::string> alike = {};  // words the edition writes as English does
  };
  const Case cases[] = {
      {"Pulse una tecla", "Press Any Key", {}},
      {"Ángulo A = 30,0°", "Angle A = 30.0°", {}},
      // Names and formulas stand as in English.
      {"sin A = a ÷ c   tan 30° = 0,577   Quadrant II", "sin A = a ÷ c   tan 30° = 0.577   Quadrant II",
       {"\"Quadrant\" is in none of the edition's texts"}},
      {"  sin A = a ÷ c  ", "  sin A = a ÷ c  ", {}},
      // A line the edition never translated.
      {"Press Any Key", "Press Any Key",
       {"\"Press\" is English", "\"Any\" is English", "\"Key\" is English", "reads as in English"}},
      // A word that comes from the code, not from the edition's texts.
      {"Pulse una tecla  Opp", "Press Any Key  Opp", {"\"Opp\" is in none of the edition's texts"}},
      // English left in the edition's own texts, somewhere else on the row.
      {"Der Winkel: the angle", "The angle", {"\"the\" is English", "\"angle\" is in none"}},
      // A word both languages write alike, on a row that is the edition's own.
      {"Der Winkel: Position", "Angle: Position", {}},
      {"Position", "Position", {"reads as in English"}},
      {"Position", "Position", {}, {"position"}},
      // A word a figure cuts cannot be read whole.
      {"Der Winke·", "The angl·", {}},
      {"AB ÷ AC = AB'÷ AC'", "AB ÷ AC = AB'÷ AC'", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theirs);
    const auto found = edition_walk::english_left(shot_of(c.theirs), shot_of(c.english), own, c.alike);
    ASSERT_EQ(found.size(), c.found.size()) << joined(found);
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(c.found[i]), std::string::npos) << found[i];
  }
}

TEST(EditionWalkChecks, WordsAreRunsOfLetters) {
  EXPECT_EQ(edition_walk::words_of("Ángulo A = 30,0° d'un CÔTÉ; Größe»"),
            (std::vector<std::string>{"Ángulo", "A", "d", "un", "CÔTÉ", "Größe"}));
}

// A graphics screen: the row's text, and each cell's pixels: "b" to "p" in
// one colour (1 to 15), "|" a figure's stripes, "#" the same with a glyph's
// colour over them; a blank leaves the panel's colour.
Shot graphics(const std::string& row1, const std::string& drawn) {
  Shot s{"fixture", false, screen_with(row1), {}, std::vector<std::uint8_t>(640 * 350, 5)};
  for (std::size_t c = 0; c < drawn.size(); ++c)
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 8; ++x) {
        const auto at = static_cast<std::size_t>(y * 640 + static_cast<int>(c) * 8 + x);
        if (drawn[c] == '|') s.pixels[at] = static_cast<std::uint8_t>(y % 2 ? 14 : 5);
        else if (drawn[c] == '#') s.pixels[at] = static_cast<std::uint8_t>(y % 2 ? 14 : 2);
        else if (drawn[c] != ' ') s.pixels[at] = static_cast<std::uint8_t>(drawn[c] - 'a');
      }
  return s;
}

TEST(EditionWalkChecks, TextRunIntoTheFrameIsFound) {
  // Two screens of a walk: the frame's lines at columns 1 and 9 of row 1,
  // a text between them; a text screen, which has no frame.
  Shot angle = graphics("·Angle  ·", "|bbbbb  |"), side = graphics("·Side   ·", "|bbbb   |"),
       elsewhere = graphics("Angle    ", "bbbbb    ");
  angle.where = "lesson B, step 1";
  side.where = "lesson B, step 2";
  elsewhere.where = "lesson E, step 1";
  const std::vector<bool> frame = edition_walk::frame_of({angle, shot_of("·········"), side, elsewhere}, "lesson B");
  std::vector<bool> expected(25 * 80, false);
  expected[0] = expected[8] = true;
  EXPECT_EQ(frame, expected);
  // A longer word that stops short of the frame; one that runs into it; one
  // that paints its cells over it.
  EXPECT_TRUE(edition_walk::text_over_frame(graphics("·Winkel ·", "|cccccc |"), angle, frame).empty());
  EXPECT_EQ(edition_walk::text_over_frame(graphics("·Winkelm·", "|ccccccc#"), angle, frame),
            std::vector<std::string>{"row 1, column 9"});
  EXPECT_EQ(edition_walk::text_over_frame(graphics("·Winkelma", "|cccccccc"), angle, frame),
            std::vector<std::string>{"row 1, column 9"});
  EXPECT_TRUE(edition_walk::text_over_frame(angle, angle, frame).empty());
}

TEST(EditionWalkChecks, TextRightOfTheErasedPanelIsFound) {
  // Columns 70 to 80: English ends its text by column 75.
  const std::string english = std::string(69, ' ') + "ab    ··   ";
  Shot e = graphics(english, "");
  for (const auto& [theirs, found] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {std::string(69, ' ') + "abcdef··   ", {}},
           {std::string(69, ' ') + "abcdefg·   ", {"row 1, column 76: \"g\""}},
           {std::string(69, ' ') + "      en·  ", {"row 1, column 76: \"e\"", "row 1, column 77: \"n\""}},
       }) {
    EXPECT_EQ(edition_walk::text_past_the_erased_panel(graphics(theirs, ""), e), found) << theirs;
  }
  Shot text_page = shot_of(std::string(79, 'x'));
  EXPECT_TRUE(edition_walk::text_past_the_erased_panel(text_page, shot_of("")).empty());
}

TEST(EditionWalkChecks, TheLongestLineEndsAtAFigureOrThreeBlanks) {
  Shot s = graphics("·  Ángulo A = 30°  b    Lado a = 10,5 cm   ·", "");
  EXPECT_EQ(edition_walk::longest_line(s), "Ángulo A = 30°  b");
  s.screen = screen_with("·Lado a = 10,5 cm · x");
  EXPECT_EQ(edition_walk::longest_line(s), "Lado a = 10,5 cm");
}

class EditionWalk : public testing::TestWithParam<const char*> {};

// Every screen of the walk: no English left, no text run into the frame,
// every text page the edition's own at every place the English edition
// shows one.
TEST_P(EditionWalk, ShowsNoEnglishAndKeepsEveryTextInItsPlace) {
  const std::string edition = GetParam();
  if (!course::edition_built(edition))
    GTEST_SKIP() << "this build does not hold the " << edition << " edition: its pages or its words are missing";
  const std::vector<Shot> english = edition_walk::walk("en");
  const std::vector<Shot> theirs = edition_walk::walk(edition);
  ASSERT_EQ(theirs.size(), english.size());

  // The script goes where it means to: back at the menu where it says so,
  // past every text page of the course.
  std::set<std::string> pages_seen;
  for (std::size_t i = 0; i < english.size(); ++i) {
    const Shot& e = english[i];
    const auto ids = edition_walk::pages_shown(e, "en");
    if (e.where == "main menu") {
      EXPECT_EQ(ids, std::vector<std::string>{"S06"}) << "the walk has lost its way after " << english[i - 1].where
                                                      << ":\n" << e.screen;
    }
    pages_seen.insert(ids.begin(), ids.end());
  }
  std::string pages_missed;
  for (const auto& p : screen::all_pages())
    if (!pages_seen.count(std::string(p.id))) pages_missed += " " + std::string(p.id);
  EXPECT_EQ(pages_missed, "") << "text pages the walk does not show";

  const std::set<std::string> own = edition_walk::vocabulary(edition);
  std::map<std::string, std::vector<bool>> frames;  // by part of the course
  for (const Shot& e : english)
    if (!frames.count(edition_walk::part_of(e.where)))
      frames[edition_walk::part_of(e.where)] = edition_walk::frame_of(english, edition_walk::part_of(e.where));
  std::string longest, longest_where;
  for (std::size_t i = 0; i < english.size(); ++i) {
    const Shot& t = theirs[i];
    const Shot& e = english[i];
    SCOPED_TRACE(e.where);
    ASSERT_EQ(t.text_mode, e.text_mode) << "the walk parted from the English one";
    const auto left = edition_walk::english_left(t, e, own, edition_walk::words_alike(edition));
    EXPECT_TRUE(left.empty()) << "English left:" << joined(left) << "\n" << t.screen;
    const auto over = edition_walk::text_over_frame(t, e, frames.at(edition_walk::part_of(e.where)));
    EXPECT_TRUE(over.empty()) << "text run into the frame:" << joined(over) << "\n" << t.screen;
    const auto past = edition_walk::text_past_the_erased_panel(t, e);
    EXPECT_TRUE(past.empty()) << "text right of column 75, past where the lessons erase their narration (x 600):" << joined(past) << "\n"
                              << t.screen;
    // Where English shows a page, the edition shows its own page of that id.
    if (const auto ids = edition_walk::pages_shown(e, "en"); !ids.empty()) {
      const auto own_pages = edition_walk::pages_shown(t, edition);
      EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
        return std::find(own_pages.begin(), own_pages.end(), id) != own_pages.end();
      })) << "not the edition's " << ids.front() << ":\n" << t.screen;
    }
    const std::string line = edition_walk::longest_line(t);
    if (!edition_walk::words_of(line).empty() && length(line) > length(longest)) {
      longest = line;
      longest_where = e.where;
    }
  }
  std::cout << edition << ": the longest line on the graphics page (" << longest_where << "): \"" << longest << "\"\n";
}

INSTANTIATE_TEST_SUITE_P(Translations, EditionWalk, testing::Values("es", "fr", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
