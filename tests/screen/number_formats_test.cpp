#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "screen/number_formats.h"

namespace {

struct PictureCase {
  double value;
  const char* picture;
  const char* text;
};

class PictureFormat : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormat, WritesTheValue) {
  const PictureCase c = GetParam();
  EXPECT_EQ(screen::format_picture(c.value, c.picture), c.text) << c.value << " in " << c.picture;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PictureFormat,
    testing::Values(PictureCase{0, "###.###", "  0.000"}, PictureCase{12.3456, "#####.##", "   12.35"},
                    PictureCase{-1800, "####.####", "%-1800.0000"}, PictureCase{0.5, "#.###", "0.500"},
                    PictureCase{-0.5, "#.###", "-.500"}, PictureCase{0.5, "##.###", " 0.500"},
                    PictureCase{-0.5, "##.###", "-0.500"}, PictureCase{572.958, "##.###", "%572.958"},
                    PictureCase{-1800, "#####.####", "-1800.0000"}, PictureCase{5, "###.###", "  5.000"}));

// Every picture the lessons use, with its width.
INSTANTIATE_TEST_SUITE_P(
    EveryPicture, PictureFormat,
    testing::Values(PictureCase{3.14159265, "#.###", "3.142"}, PictureCase{3.14159265, "##.###", " 3.142"},
                    PictureCase{3.14159265, "###.###", "  3.142"}, PictureCase{3.14159265, "######.###", "     3.142"},
                    PictureCase{3.14159265, "###.##", "  3.14"}, PictureCase{3.14159265, "#####.##", "    3.14"},
                    PictureCase{3.14159265, "##.####", " 3.1416"}, PictureCase{3.14159265, "####.####", "   3.1416"},
                    PictureCase{3.14159265, "#####.####", "    3.1416"}, PictureCase{-123456.5, "######.###", "%-123456.500"},
                    PictureCase{-12345.25, "######.###", "-12345.250"}, PictureCase{-99.5, "###.##", "-99.50"},
                    PictureCase{-999.5, "###.##", "%-999.50"}, PictureCase{-0.25, "##.####", "-0.2500"}));

// Exact halves round away from zero; values stored just below a half
// round down.
INSTANTIATE_TEST_SUITE_P(
    Rounding, PictureFormat,
    testing::Values(PictureCase{0.125, "###.##", "  0.13"}, PictureCase{-0.125, "###.##", " -0.13"},
                    PictureCase{0.0625, "#.###", "0.063"}, PictureCase{-0.0625, "#.###", "-.063"},
                    PictureCase{0.03125, "##.####", " 0.0313"}, PictureCase{2.5, "###.##", "  2.50"},
                    PictureCase{2.675, "###.##", "  2.67"}, PictureCase{1.0049999, "###.##", "  1.00"},
                    PictureCase{1.005000001, "###.##", "  1.01"}, PictureCase{0.0005, "#.###", "0.001"},
                    PictureCase{0.00049999, "#.###", "0.000"}));

// Rounding can carry into a new digit, which may no longer fit; a negative
// value that rounds to zero keeps its sign (negative zero has none).
INSTANTIATE_TEST_SUITE_P(
    CarryAndZero, PictureFormat,
    testing::Values(PictureCase{9.9996, "#.###", "%10.000"}, PictureCase{99.9996, "##.###", "%100.000"},
                    PictureCase{999.9996, "###.###", "%1000.000"}, PictureCase{-9.9996, "##.###", "%-10.000"},
                    PictureCase{-9.9996, "###.###", "-10.000"}, PictureCase{0.9996, "#.###", "1.000"},
                    PictureCase{-0.0004, "#.###", "-.000"}, PictureCase{-0.0004, "##.###", "-0.000"}, PictureCase{-0.0, "##.###", " 0.000"},
                    PictureCase{0.99999, "###.##", "  1.00"}));

INSTANTIATE_TEST_SUITE_P(
    OutOfTheOrdinary, PictureFormat,
    testing::Values(PictureCase{1e20, "###.##", "%100000000000000000000.00"},
                    PictureCase{5e-324, "#.###", "0.000"},
                    PictureCase{std::numeric_limits<double>::infinity(), "###.###", "%INF"},
                    PictureCase{-std::numeric_limits<double>::infinity(), "###.###", "%-INF"},
                    PictureCase{std::numeric_limits<double>::quiet_NaN(), "###.###", "%NAN"},
                    PictureCase{12.5, "###", " 13"}, PictureCase{7, "", "%7"}, PictureCase{0.5, ".##", ".50"}));

TEST(PictureFormat, DoublePrecisionValuesKeepTheirDigits) {
  // The right-triangles lesson writes double values; a float would give 0.3000.
  EXPECT_EQ(screen::format_picture(0.29999999999, "##.####"), " 0.3000");
  EXPECT_EQ(screen::format_picture(123456.78949999, "######.###"), "123456.789");
  EXPECT_EQ(screen::format_picture(static_cast<double>(123456.789f), "######.###"), "123456.789");
}

__extension__ typedef unsigned __int128 Wide;

// Whether `text` is |v| rounded to `decimals` places, half away from zero,
// checked in exact integer arithmetic: with v = M * 2^E and the text's digits
// read as K, (K - 1/2) <= |v| * 10^decimals < (K + 1/2).
testing::AssertionResult rounds_correctly(double v, int decimals, const std::string& text) {
  Wide k = 0;
  for (char ch : text)
    if (ch >= '0' && ch <= '9') k = k * 10 + static_cast<unsigned>(ch - '0');
  int e = 0;
  const double f = std::frexp(std::fabs(v), &e);
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  e -= 53;
  Wide scaled = Wide{m} * 2;  // 2 |v| 10^d 2^-e when e < 0
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  Wide low = 2 * k - (k > 0 ? 1 : 0), high = 2 * k + 1;
  if (e >= 0) {
    scaled <<= e;
  } else {
    low <<= -e;
    high <<= -e;
  }
  if (k > 0 ? scaled >= low && scaled < high : scaled < high) return testing::AssertionSuccess();
  return testing::AssertionFailure() << v << " written as \"" << text << "\"";
}

// Within a room: the picture while it fits, else the exponent form with as
// many digits as fit, right-aligned in the picture's width.
TEST(PictureFormat, WithinARoomFallsBackToTheExponentForm) {
  const struct {
    double value;
    std::size_t room;
    const char* text;
  } cases[] = {
      {12.5, 10, "    12.500"},        {-1000, 10, " -1000.000"},      {1234567.5, 12, "%1234567.500"},
      {1234567.5, 11, "1.23457E+06"}, {1234567.5, 9, "1.235E+06"},     {-5.7295779e49, 13, "-5.729578E+49"},
      {-5.7295779e49, 9, "-5.73E+49"}, {-5.7295779e49, 5, "-6E+49"},    {0, 3, "     0.000"},
      {1e300, 12, "    1E+300"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(screen::format_picture_within(c.value, "######.###", c.room), c.text) << c.value << " in " << c.room;
}

// Values of every size the lessons meet, and the places where the
// arithmetic changes its method (near 0.004 and 4.5E+15).
TEST(PictureFormat, RoundsEveryValueToTheNearestAndHalvesAwayFromZero) {
  std::mt19937_64 random(12345);
  const struct { const char* picture; int decimals; } pictures[] = {
      {"######.###", 3}, {"#####.##", 2}, {"#####.####", 4}};
  for (double magnitude : {1e-6, 1e-4, 0.0039, 0.004, 0.3, 7.0, 450.0, 1e5, 3e9, 4.4e15, 4.6e15, 9e15}) {
    std::uniform_real_distribution<double> spread(magnitude * 0.5, magnitude * 2);
    for (int i = 0; i < 400; ++i) {
      const double v = (i % 2 ? -1 : 1) * spread(random);
      for (auto p : pictures) EXPECT_TRUE(rounds_correctly(v, p.decimals, screen::format_picture(v, p.picture)));
    }
  }
  // Exact halves at the last place.
  for (int k = 0; k < 2000; ++k) {
    const double v = (k + 0.5) / 4;  // 0.125, 0.375, ... exact in binary
    EXPECT_TRUE(rounds_correctly(v, 2, screen::format_picture(v, "######.##")));
    EXPECT_TRUE(rounds_correctly(-v, 2, screen::format_picture(-v, "######.##")));
  }
}

struct DefaultCase {
  float value;
  const char* text;
};

class DefaultFormat : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultFormat, WritesTheValue) {
  const DefaultCase c = GetParam();
  EXPECT_EQ(screen::format_default(c.value), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DefaultFormat,
    testing::Values(DefaultCase{0.5f, " .5 "}, DefaultCase{30, " 30 "}, DefaultCase{-12.5f, "-12.5 "},
                    DefaultCase{1234567, " 1234567 "}, DefaultCase{12345678, " 1.234568E+07 "},
                    DefaultCase{-0.25f, "-.25 "}, DefaultCase{25, " 25 "}, DefaultCase{0, " 0 "},
                    DefaultCase{-0.0f, " 0 "}, DefaultCase{1e7f, " 1E+07 "}, DefaultCase{1.234568e-8f, " 1.234568E-08 "}));

// Single precision shows 7 digits: the float nearest 0.1 is 0.100000001...
INSTANTIATE_TEST_SUITE_P(
    SevenDigits, DefaultFormat,
    testing::Values(DefaultCase{0.1f, " .1 "}, DefaultCase{1.0f / 3, " .3333333 "}, DefaultCase{2.0f / 3, " .6666667 "},
                    DefaultCase{123.4567f, " 123.4567 "}, DefaultCase{9999999, " 9999999 "},
                    DefaultCase{-100, "-100 "}, DefaultCase{1000000, " 1000000 "}, DefaultCase{3.141593f, " 3.141593 "},
                    DefaultCase{57.29577f, " 57.29577 "}, DefaultCase{0.017453294f, " .01745329 "},
                    DefaultCase{1.5e-5f, " .000015 "}));

// Exact halves at the eighth digit round away from zero; rounding up may
// reach 10,000,000 and so the exponent form.
INSTANTIATE_TEST_SUITE_P(
    Rounding, DefaultFormat,
    testing::Values(DefaultCase{1234568.5f, " 1234569 "}, DefaultCase{-1234568.5f, "-1234569 "},
                    DefaultCase{1234567.5f, " 1234568 "}, DefaultCase{16777215, " 1.677722E+07 "},
                    DefaultCase{0.01f, " .01 "},
                    DefaultCase{1e-5f, " .00001 "}, DefaultCase{1e11f, " 1E+11 "}));

// Exponent form once the first digit lies beyond the seventh decimal.
INSTANTIATE_TEST_SUITE_P(
    Small, DefaultFormat,
    testing::Values(DefaultCase{1e-7f, " .0000001 "}, DefaultCase{-1.234567e-7f, "-.0000001234567 "},
                    DefaultCase{9.999999e-8f, " 9.999999E-08 "}, DefaultCase{1e-8f, " 1E-08 "},
                    DefaultCase{FLT_MAX, " 3.402823E+38 "}, DefaultCase{-FLT_MAX, "-3.402823E+38 "},
                    DefaultCase{FLT_MIN, " 1.175494E-38 "}, DefaultCase{1.4e-45f, " 1.401298E-45 "},
                    DefaultCase{std::numeric_limits<float>::infinity(), " INF "},
                    DefaultCase{-std::numeric_limits<float>::infinity(), "-INF "},
                    DefaultCase{std::numeric_limits<float>::quiet_NaN(), " NAN "}));

// A double precision value shows the 7 digits of its own value, not those
// of the float nearest it, over the whole range of doubles.
struct DoubleCase {
  double value;
  const char* text;
};

class DefaultFormatOfDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(DefaultFormatOfDouble, WritesTheValue) {
  const DoubleCase c = GetParam();
  EXPECT_EQ(screen::format_default(c.value), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DefaultFormatOfDouble,
    testing::Values(DoubleCase{0.1, " .1 "}, DoubleCase{4787.80251, " 4787.803 "}, DoubleCase{4787.80249, " 4787.802 "},
                    DoubleCase{1.0 / 3, " .3333333 "}, DoubleCase{5e-46, " 5E-46 "}, DoubleCase{-2.5e-300, "-2.5E-300 "},
                    DoubleCase{9999999.5, " 1E+07 "}, DoubleCase{57295779.51308232, " 5.729578E+07 "},
                    DoubleCase{0.001000000000004775, " .001 "}, DoubleCase{89.9999949, " 89.99999 "}, DoubleCase{89.9999951, " 90 "},
                    DoubleCase{DBL_MAX, " 1.797693E+308 "}, DoubleCase{5e-324, " 4.940656E-324 "}));

}  // namespace
