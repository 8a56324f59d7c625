// Each translated edition's capitals with accents, drawn from code page
// 850's glyphs, on a text page and on the graphics page, pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "course/course.h"
#include "graphics_fixture.h"
#include "session.h"

using namespace testing_support;

namespace {

struct Golden {
  const char* edition;
  const char* name;  // tests/golden/NAME.png
  std::string keys;  // after the keys to the main menu
};

std::string keys(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " x";
  return s;
}

class EditionGolden : public testing::TestWithParam<Golden> {};

TEST_P(EditionGolden, MatchesItsPicture) {
  const Golden& g = GetParam();
  if (!course::edition_built(g.edition))
    GTEST_SKIP() << "this build does not hold the " << g.edition << " edition: its pages or its words are missing";
  auto r = run_course_in(g.edition, std::string(kToMenu) + g.keys);
  EXPECT_TRUE(matches_golden(r, g.name));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, EditionGolden,
    testing::Values(
        // The main menu: MENÚ, MATEMÁTICAS, ÁLGEBRA; MATHÉMATIQUES, ALGÈBRE; HAUPTMENÜ, ÜBER.
        Golden{"es", "edition_es_main_menu", ""}, Golden{"fr", "edition_fr_main_menu", ""},
        Golden{"de", "edition_de_main_menu", ""},
        // Lesson G's result: Ángulo B, Áng.ref.
        Golden{"es", "edition_es_circle_practice_result",
               " g" + keys(20) + " \"30\" Enter wait:10 a wait:10 \"10\" Enter wait:10 x wait:10"},
        // Lesson B's first figure: NOTIONS DE BASE DE GÉOMÉTRIE, À chaque touche.
        Golden{"fr", "edition_fr_geometry_review_title", " b" + keys(3)},
        // Lesson D's summary: Übersicht der Winkelfunktionen.
        Golden{"de", "edition_de_six_functions_summary", " d" + keys(12)}),
    [](const auto& info) { return std::string(info.param.name).substr(8); });

}  // namespace
