// The practices of lessons E, F and G with decimals typed: a translated
// edition takes a comma as it takes a point; English still ends a number
// at a comma.
#include <gtest/gtest.h>

#include <string>

#include "course/course.h"
#include "session.h"

using namespace testing_support;

namespace {

// The rows where two screens differ, each as "row N: A | B".
std::string rows_differing(const std::string& a, const std::string& b) {
  std::string out;
  for (int r = 1; r <= 25; ++r)
    if (text_in(a, r, 1, 80) != text_in(b, r, 1, 80))
      out += "\n  row " + std::to_string(r) + ": " + text_in(a, r, 1, 80) + "\n          " + text_in(b, r, 1, 80);
  return out;
}

// A practice to its result, with the typed values in `values`, "{}" for
// each; the result is read a while after the last key.
struct Practice {
  const char* name;
  const char* keys;
};

const Practice kPractices[] = {
    {"E, the hypotenuse", "e x x wait:40 x c \"{}\" Enter wait:10 \"{}\" Enter wait:10"},
    {"E, a leg", "e x x wait:40 x a \"{}\" Enter wait:10 \"{}\" Enter wait:10"},
    {"F, a point", "f x \"{}\" Enter wait:10 \"{}\" Enter wait:10"},
    {"G, a triangle",
     "g x x x x x x x x x x x x x x x x x x x x \"{}\" Enter wait:10 a wait:10 \"{}\" Enter wait:10 x wait:10"},
};

std::string script(const Practice& p, const std::string& first, const std::string& second) {
  std::string keys = p.keys;
  keys.replace(keys.find("{}"), 2, first);
  keys.replace(keys.find("{}"), 2, second);
  return std::string(kToMenu) + " " + keys;
}

// The values each practice is given, with a comma; the same with a point.
struct Values {
  const char* first;
  const char* second;
};
const Values kWithComma[] = {{"12,5", "6,25"}, {"-3,5", "4,75"}, {"30,5", "10,125"}};

std::string with_point(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

Values for_practice(const Practice& p, std::size_t k) {
  // E wants positive lengths, its leg shorter than the hypotenuse.
  if (std::string(p.name).starts_with("E")) return k == 1 ? Values{"12,5", "3,5"} : Values{"2,5", "6,25"};
  return kWithComma[k % std::size(kWithComma)];
}

class DecimalComma : public testing::TestWithParam<const char*> {};

// The screen and its picture at the result are the same, typed either way.
TEST_P(DecimalComma, ACommaGivesTheSameResultAsAPoint) {
  const std::string edition = GetParam();
  if (!course::edition_built(edition))
    GTEST_SKIP() << "this build does not hold the " << edition << " edition: its pages or its words are missing";
  for (std::size_t k = 0; k < std::size(kPractices); ++k) {
    const Practice& p = kPractices[k];
    const Values v = for_practice(p, k);
    SCOPED_TRACE(std::string(p.name) + ": " + v.first + ", " + v.second);
    auto comma = run_course_in(edition, script(p, v.first, v.second));
    auto point = run_course_in(edition, script(p, with_point(v.first), with_point(v.second)));
    EXPECT_EQ(rows_differing(comma.screen(), point.screen()), "");
    EXPECT_TRUE(comma.pc().pixels() == point.pc().pixels()) << "the pictures differ";
    EXPECT_EQ(tone_sequence_6_count(comma.sounds()), tone_sequence_6_count(point.sounds())) << "a value refused";
    // The result shows the values with the edition's comma.
    EXPECT_NE(comma.screen().find(std::string(v.second).substr(0, 3)), std::string::npos) << comma.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Translations, DecimalComma, testing::Values("es", "fr", "de"),
                         [](const auto& info) { return std::string(info.param); });

// In English a comma ends the number, as it always did: the Pythagorean
// practice takes "12,5" as 12. (The circle practice's reading of a comma is
// the circle practice tests' own.)
TEST(DecimalCommaInEnglish, ACommaStillEndsTheNumber) {
  for (std::size_t k = 0; k < 2; ++k) {
    const Practice& p = kPractices[k];
    const Values v = for_practice(p, k);
    const auto whole = [](const std::string& s) { return s.substr(0, s.find(',')); };
    SCOPED_TRACE(std::string(p.name) + ": " + v.first + ", " + v.second);
    auto comma = run_course(script(p, v.first, v.second), {"/S"});
    auto cut = run_course(script(p, whole(v.first), whole(v.second)), {"/S"});
    EXPECT_EQ(rows_differing(comma.screen(), cut.screen()), "");
    EXPECT_TRUE(comma.pc().pixels() == cut.pc().pixels()) << "the pictures differ";
  }
}

}  // namespace
