/*
 * Checks how autoscale_graph fits a point to the axes, one table row per run. The call changes x
 * and y in place, so each run hands it copies and then compares them, and the returned divisor,
 * with the row. The page must exist before the call, because the axis labels are read back from it
 * afterwards.
 */
#include "lesson_routines/graph_autoscaling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "graphics_fixture.h"

namespace {

struct ScaleCase {
  double x, y;
  int divisor;
  // Exact doubles: dividing by these powers of two loses nothing, as in 640.5 / 128 = 5.00390625.
  double scaled_x, scaled_y;
  const char *left, *right;  // row 12, columns 7 and 70
  const char *top, *bottom;  // rows 3 and 22
  int y_label_column;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class AutoscaleGraph : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AutoscaleGraph, ScalesThePointAndLabelsTheAxisEnds) {
  const ScaleCase& c = GetParam();
  testing_support::GraphicsPage page;
  double x = c.x, y = c.y;
  EXPECT_EQ(lesson_routines::autoscale_graph(x, y), c.divisor);
  EXPECT_EQ(x, c.scaled_x);
  EXPECT_EQ(y, c.scaled_y);

  const std::string left = c.left, right = c.right, top = c.top, bottom = c.bottom;
  // Column 6 must stay blank; the label is padded to six cells so that stray characters after a
  // short one fail too.
  EXPECT_EQ(page.text_at(12, 6, 7), " " + left + std::string(6 - left.size(), ' '));
  EXPECT_EQ(page.text_at(12, 70, 6), right + std::string(6 - right.size(), ' '));
  // The y labels start one column further right for the two smallest scales.
  const std::string pad(static_cast<std::size_t>(c.y_label_column - 38), ' ');
  EXPECT_EQ(page.text_at(3, 38, 7), (pad + top + "      ").substr(0, 7));
  EXPECT_EQ(page.text_at(22, 38, 7), (pad + bottom + "      ").substr(0, 7));
}

// One divisor serves both axes: -150 in x needs 16, since 10 * 8 reaches only 80, but -150 in y
// needs 32, since 7 * 16 reaches only 112. At 128 the labels read 1200 and 900, not 1280 and 896.
INSTANTIATE_TEST_SUITE_P(
    Rows, AutoscaleGraph,
    ::testing::Values(ScaleCase{3, 4, 1, 3, 4, "-10", "+10", "+7", "-7", 40},
                      // The comparisons are strict: the axis ends themselves need no scaling.
                      ScaleCase{10, 7, 1, 10, 7, "-10", "+10", "+7", "-7", 40},
                      ScaleCase{-10, -7, 1, -10, -7, "-10", "+10", "+7", "-7", 40},
                      ScaleCase{10.5, 0, 2, 5.25, 0, "-20", "+20", "+14", "-14", 40},
                      ScaleCase{0, -7.5, 2, 0, -3.75, "-20", "+20", "+14", "-14", 40},
                      ScaleCase{20.5, 1, 4, 5.125, 0.25, "-40", "+40", "+28", "-28", 39},
                      ScaleCase{1, 15, 4, 0.25, 3.75, "-40", "+40", "+28", "-28", 39},
                      ScaleCase{40.5, 0, 8, 5.0625, 0, "-80", "+80", "+56", "-56", 39},
                      ScaleCase{-150, 5, 16, -9.375, 0.3125, "-160", "+160", "+112", "-112", 39},
                      ScaleCase{5, -150, 32, 0.15625, -4.6875, "-320", "+320", "+224", "-224", 39},
                      ScaleCase{640, 448, 64, 10, 7, "-640", "+640", "+448", "-448", 39},
                      ScaleCase{-640.5, 0, 128, -5.00390625, 0, "-1200", "+1200", "+900", "-900", 39},
                      ScaleCase{0, 448.5, 128, 0, 3.50390625, "-1200", "+1200", "+900", "-900", 39},
                      ScaleCase{1200, 900, 128, 9.375, 7.03125, "-1200", "+1200", "+900", "-900", 39}));

}  // namespace
