#include "lesson_routines/graph_autoscaling.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/graphics_page.h"

namespace lesson_routines {
namespace {

struct Scale {
  bool always;              // the last row takes every point left over
  double y_limit, x_limit;  // otherwise a point beyond either (strictly)
  std::int16_t divisor;
  std::string_view left, right, top, bottom;
  int y_label_column;
};

// From the largest scale down; the first row the point needs is taken. The
// largest shows the lesson's input limits rather than its axis ends.
constexpr std::array<Scale, 8> kScales = {{
    {false, 448, 640, 128, "-1200", "+1200", "+900", "-900", 39},
    {false, 224, 320, 64, "-640", "+640", "+448", "-448", 39},
    {false, 112, 160, 32, "-320", "+320", "+224", "-224", 39},
    {false, 56, 80, 16, "-160", "+160", "+112", "-112", 39},
    {false, 28, 40, 8, "-80", "+80", "+56", "-56", 39},
    {false, 14, 20, 4, "-40", "+40", "+28", "-28", 39},
    {false, 7, 10, 2, "-20", "+20", "+14", "-14", 40},
    {true, 0, 0, 1, "-10", "+10", "+7", "-7", 40},
}};

bool needs(const Scale& s, double x, double y) {
  return s.always || y > s.y_limit || y < -s.y_limit || x > s.x_limit || x < -s.x_limit;
}

}  // namespace

std::int16_t autoscale_graph(double& x, double& y) {
  const Scale* scale = std::find_if(kScales.begin(), kScales.end(), [&](const Scale& s) { return needs(s, x, y); });
  x = x / scale->divisor;  // exact: a power of two
  y = y / scale->divisor;
  screen::print_cell_text(12, 7, scale->left);
  screen::print_cell_text(12, 70, scale->right);
  screen::print_cell_text(3, scale->y_label_column, scale->top);
  screen::print_cell_text(22, scale->y_label_column, scale->bottom);
  return scale->divisor;
}

}  // namespace lesson_routines
