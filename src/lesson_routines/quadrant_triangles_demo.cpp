#include "lesson_routines/quadrant_triangles_demo.h"

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "bios/keyboard_state.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "shell/navigation.h"
#include "sound/sound.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;

constexpr int kFigure = kLightRed;
constexpr int kHighlight = kWhite;

constexpr float kCentreX = 315;
constexpr float kCentreY = 120;
constexpr float kRadiansPerDegree = 0.01745f;  // as in the ray rotation

// What a page draws, in the order it is listed.
struct Label {  // print_at_graphics: pixel row of the glyphs' top, column
  int pixel_row;
  int column;
  std::string_view text;
  int colour = kYellow;
};
struct Text {  // print_at in yellow at a character cell
  int row;
  int column;
  std::string_view text;
};
struct Line {
  float x1, y1, x2, y2;
  int colour;
};
// The reference angle as a cyan double arrow: an up arrowhead over a down
// arrowhead in one column, joined by a vertical line.
struct Arrow {
  int column;
  int up_pixel_row;
  int down_pixel_row;
  float x, y1, y2;
};
// The arc of angle A from the positive X axis, with its end radius line
// retracing the hypotenuse.
struct AngleArc {
  float radius;
  int degrees;
};
struct ClearBand {};  // the lower text band, rows 17 to 22

using Drawing = std::variant<Label, Text, Line, Arrow, AngleArc, ClearBand>;

enum class After { WaitFlushCue, WaitCue, Return };

struct Page {
  std::vector<Drawing> drawing;
  std::vector<std::string_view> narration;  // rows 17 to 21, column 11
  After after;
};

const Label kAngleA{112, 40, "A"};

const std::array<Page, 12> kPages = {{
    /* 1 */ {{},
             {"There is now a right triangle in each quadrant. Every angle A is",
              "in standard position: its vertex is at the center and its initial",
              "side lies on the positive x axis. The quadrant I triangle sits as",
              "in earlier figures; the one in quadrant II points backward, and",
              "the two below the x axis are upside down. More on this shortly."},
             After::WaitFlushCue},
    /* 2 */ {{kAngleA, Label{112, 50, "C"}, Label{55, 50, "B"}, Label{55, 53, "(x,y)"}, ClearBand{}},
             {"The triangle in quadrant I is labeled in the standard way. Each",
              "time you press a key, another triangle will be labeled. Angle A",
              "is always at the center of the circle, and angle B is always",
              "where the hypotenuse meets the circumference."},
             After::WaitCue},
    /* 3 */ {{Label{112, 30, "C"}, Label{55, 30, "B"}, Label{55, 22, "(-x,y)"}}, {}, After::WaitFlushCue},
    /* 4 */ {{Label{172, 30, "B"}, Label{172, 21, "(-x,-y)"}}, {}, After::WaitCue},
    /* 5 */ {{Label{172, 50, "B"}, Label{172, 53, "(x,-y)"}, ClearBand{}},
             {"All four triangles are now labeled in the standard fashion. The",
              "x axis always forms the horizontal side, side b, and the",
              "vertical side, side a, is always opposite angle A at the",
              "center. Angle B is formed where the hypotenuse meets the",
              "circumference, at the point given by the x and y values."},
             After::WaitFlushCue},
    /* 6 */ {{ClearBand{}, Line{245, 172, 315, 120, kHighlight}, Line{245, 172, 245, 120, kHighlight},
              Line{245, 120, 315, 120, kHighlight}},
             {"In quadrant III, side b (on the x axis, left of the y axis) and",
              "side a (opposite angle A, below the x axis) are both negative.",
              "But the hypotenuse c is the radius, a distance, so c is positive,",
              "and the signs of a and b do not change its length, be-",
              "cause  c² = a² + b²"},
             After::WaitFlushCue},
    /* 7 */ {{ClearBand{}, Line{245, 172, 315, 120, kFigure}, Line{245, 172, 245, 120, kFigure},
              Line{245, 120, 315, 120, kFigure}, Line{245, 67, 315, 120, kHighlight},
              Line{245, 67, 245, 120, kHighlight}, Line{245, 120, 315, 120, kHighlight}},
             {"In quadrant II, side b along the x axis is again negative, but",
              "side a, opposite angle A, is positive, because it lies above the",
              "x axis. The hypotenuse is still positive: c² = a² + b² has a",
              "positive and a negative root, and because c is the radius, a",
              "distance, we take the positive one."},
             After::WaitFlushCue},
    /* 8 */ {{Line{245, 67, 315, 120, kFigure}, Line{245, 67, 245, 120, kFigure}, Line{245, 120, 315, 120, kFigure},
              kAngleA, Arrow{46, 85, 110, 363, 115, 87}, ClearBand{}},
             {"The double arrow shows the reference angle: the angle between the",
              "terminal side (the hypotenuse) and the x axis. It is always",
              "measured the shortest way between the terminal side and the x",
              "axis, so it is never more than 90°.",
              "Press a key to continue."},
             After::WaitFlushCue},
    /* 9 */ {{ClearBand{}, Label{55, 53, "(x,y)", kPanel}, Label{55, 22, "(-x,y)", kPanel},
              Label{172, 21, "(-x,-y)", kPanel}, Label{172, 53, "(x,-y)", kPanel}, Text{3, 61, "  QUADRANT I"},
              Text{5, 61, "ANGLE A   =  45°"}, Text{6, 61, "REF ANGLE =  45°"}, AngleArc{25, 45}},
             {},
             After::WaitCue},
    /* 10 */ {{Arrow{34, 85, 110, 267, 112, 92}, Text{3, 8, "  QUADRANT II"}, Text{5, 8, "ANGLE A   = 135°"},
               Text{6, 8, "REF ANGLE =  45°"}, AngleArc{30, 135}, kAngleA},
              {},
              After::WaitFlushCue},
    /* 11 */ {{Arrow{34, 120, 143, 267, 125, 150}, Text{11, 8, "  QUADRANT III"}, Text{13, 8, "ANGLE A   = 225°"},
               Text{14, 8, "REF ANGLE =  45°"}, AngleArc{35, 225}},
              {},
              After::WaitFlushCue},
    /* 12 */ {{Arrow{46, 120, 143, 363, 120, 150}, Text{11, 61, "  QUADRANT IV"}, Text{13, 61, "ANGLE A   = 315°"},
               Text{14, 61, "REF ANGLE =  45°"}, AngleArc{40, 315}, kAngleA, ClearBand{}},
              {},
              After::Return},
}};

struct DrawOne {
  void operator()(const Label& l) const {
    screen::print_at_graphics(l.pixel_row, l.column, screen::cp437(l.text), l.colour);
  }
  void operator()(const Text& t) const { screen::print_at(t.row, t.column, screen::cp437(t.text), kYellow); }
  void operator()(const Line& l) const { screen::draw_line(l.x1, l.y1, l.x2, l.y2, l.colour); }
  void operator()(const Arrow& a) const {
    screen::print_at_graphics(a.up_pixel_row, a.column, screen::cp437("▲"), kCyan);
    screen::print_at_graphics(a.down_pixel_row, a.column, screen::cp437("▼"), kCyan);
    screen::draw_line(a.x, a.y1, a.x, a.y2, kCyan);
  }
  void operator()(const AngleArc& a) const {
    screen::draw_arc(kCentreX, kCentreY, a.radius, kFigure, 0,
                     -(static_cast<float>(a.degrees) * kRadiansPerDegree));
  }
  void operator()(ClearBand) const { screen::fill_box(30, 220, 600, 308, kPanel); }
};

}  // namespace

void quadrant_triangles_demo() {
  for (const Page& page : kPages) {
    for (const Drawing& d : page.drawing) std::visit(DrawOne{}, d);
    int row = 17;
    for (std::string_view line : page.narration) screen::print_at(row++, 11, screen::cp437(line), kYellow);
    if (page.after == After::Return) return;
    shell::wait_for_key_press();
    if (page.after == After::WaitFlushCue) bios::flush_keyboard();
    sound::page_turn_cue();
  }
}

}  // namespace lesson_routines
