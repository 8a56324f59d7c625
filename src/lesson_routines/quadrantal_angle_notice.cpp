#include <array>

#include "lesson_routines/circle_practice.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "shell/navigation.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;


constexpr std::array<const char*, 4> kExplanation = {
    "You selected an angle known as a  Quandrantal Angle. While",
    "it is a valid selection, a triangle cannot be made from it.",
    "Do you see why? The angles listed below, and all the angles",
    "coterminal with them, are known as quadrantal angles.",
};

struct TableLine {
  int row;
  const char* text;  // UTF-8
  int colour;
};

// The undefined tangents stand out in light cyan.
constexpr std::array<TableLine, 6> kTable = {{
    {11, "        Angle        SIN         COS        TAN", kYellow},
    {13, "          0           0           1          0 ", kYellow},
    {14, "         90           1           0          ∞", kLightCyan},
    {15, "        180           0          -1          0", kYellow},
    {16, "        270          -1           0          ∞", kLightCyan},
    {17, "        360           0           1          0", kYellow},
}};

}  // namespace

void quadrantal_angle_notice() {
  screen::fill_box(50, 30, 600, 320, 5);
  for (std::size_t i = 0; i < kExplanation.size(); ++i)
    screen::print_at(5 + static_cast<int>(i), 12, kExplanation[i], kYellow);
  screen::draw_box(124, 155, 510, 250, 15);
  for (const TableLine& line : kTable) screen::print_at(line.row, 14, screen::cp437(line.text), line.colour);
  shell::wait_for_key_press();
}

}  // namespace lesson_routines
