/*
 * Steps through a table of pages, each drawn over what the earlier ones left on the screen, so the
 * pages work only in their listed order and on top of the ray rotation's figure. The loop passes
 * each drawing to DrawOne by its type, shows the narration if there is one, then waits and sounds
 * the cue as the page's After value says. To take something away, a page repaints it in the panel
 * or figure colour.
 */
#include "lesson_routines/quadrant_triangles_demo.h"

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "bios/keyboard_state.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/navigation.h"
#include "sound/sound.h"
#include "words/quadrant_triangles_demo.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;
namespace text = words::quadrant_triangles_demo;

// The colour of the figure at rest; drawing a highlighted line again in it undoes the highlight.
constexpr int kFigure = kLightRed;
constexpr int kHighlight = kWhite;

// The same centre as in the ray rotation, whose figure is still on the screen; arcs drawn from
// another point would miss its hypotenuses.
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
// Not a colour: DrawOne then calls show without one.
constexpr int kOwnColour = -1;
struct Text {  // a text of the page, at its place, in its own colour or another
  const screen::Words* words;
  int colour = kOwnColour;
};
struct Line {
  float x1, y1, x2, y2;
  int colour;
};
// The reference angle as a cyan double arrow: an up arrowhead over a down
// arrowhead in one column, joined by a vertical line.
struct Arrow {
  // column and x have to agree: columns 34 and 46 go with x 267 and 363, 12 columns and 96 pixels
  // apart, so 8 pixels to a column.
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

// WaitFlushCue empties the keyboard buffer between the key and the cue, WaitCue skips that step,
// and Return ends the demonstration without waiting for a key.
enum class After { WaitFlushCue, WaitCue, Return };

struct Page {
  std::vector<Drawing> drawing;
  const screen::Words* narration;  // under the figure; none: nullptr
  After after;
};

const Label kAngleA{112, 40, "A"};

// Order inside a page matters too. Page 7 first turns the quadrant III triangle back to red and
// then draws the quadrant II one in white, because the leg from x 245 to 315 at y 120 belongs to
// both and has to end up white. The arcs of pages 9 to 12 grow from radius 25 to 40 in steps of 5,
// so each stays apart from the earlier ones.
const std::array<Page, 12> kPages = {{
    /* 1 */ {{},
             &text::a_triangle_in_each_quadrant,
             After::WaitFlushCue},
    /* 2 */ {{kAngleA, Label{112, 50, "C"}, Label{55, 50, "B"}, Text{&text::point_i}, ClearBand{}},
             &text::labeled_in_quadrant_i,
             After::WaitCue},
    /* 3 */ {{Label{112, 30, "C"}, Label{55, 30, "B"}, Text{&text::point_ii}}, nullptr, After::WaitFlushCue},
    /* 4 */ {{Label{172, 30, "B"}, Text{&text::point_iii}}, nullptr, After::WaitCue},
    /* 5 */ {{Label{172, 50, "B"}, Text{&text::point_iv}, ClearBand{}},
             &text::all_four_labeled,
             After::WaitFlushCue},
    /* 6 */ {{ClearBand{}, Line{245, 172, 315, 120, kHighlight}, Line{245, 172, 245, 120, kHighlight},
              Line{245, 120, 315, 120, kHighlight}},
             &text::quadrant_iii_signs,
             After::WaitFlushCue},
    /* 7 */ {{ClearBand{}, Line{245, 172, 315, 120, kFigure}, Line{245, 172, 245, 120, kFigure},
              Line{245, 120, 315, 120, kFigure}, Line{245, 67, 315, 120, kHighlight},
              Line{245, 67, 245, 120, kHighlight}, Line{245, 120, 315, 120, kHighlight}},
             &text::quadrant_ii_signs,
             After::WaitFlushCue},
    /* 8 */ {{Line{245, 67, 315, 120, kFigure}, Line{245, 67, 245, 120, kFigure}, Line{245, 120, 315, 120, kFigure},
              kAngleA, Arrow{46, 85, 110, 363, 115, 87}, ClearBand{}},
             &text::reference_angle,
             After::WaitFlushCue},
    /* 9 */ {{ClearBand{}, Text{&text::point_i, kPanel}, Text{&text::point_ii, kPanel},
              Text{&text::point_iii, kPanel}, Text{&text::point_iv, kPanel}, Text{&text::quadrant_i},
              AngleArc{25, 45}},
             nullptr,
             After::WaitCue},
    /* 10 */ {{Arrow{34, 85, 110, 267, 112, 92}, Text{&text::quadrant_ii}, AngleArc{30, 135}, kAngleA},
              nullptr,
              After::WaitFlushCue},
    /* 11 */ {{Arrow{34, 120, 143, 267, 125, 150}, Text{&text::quadrant_iii}, AngleArc{35, 225}},
              nullptr,
              After::WaitFlushCue},
    /* 12 */ {{Arrow{46, 120, 143, 363, 120, 150}, Text{&text::quadrant_iv}, AngleArc{40, 315}, kAngleA,
               ClearBand{}},
              nullptr,
              After::Return},
}};

struct DrawOne {
  void operator()(const Label& l) const {
    screen::print_at_graphics(l.pixel_row, l.column, l.text, l.colour);
  }
  void operator()(const Text& t) const {
    if (t.colour == kOwnColour) screen::show(*t.words);
    else screen::show(*t.words, t.colour);
  }
  void operator()(const Line& l) const { screen::draw_line(l.x1, l.y1, l.x2, l.y2, l.colour); }
  void operator()(const Arrow& a) const {
    screen::print_at_graphics(a.up_pixel_row, a.column, "▲", kCyan);
    screen::print_at_graphics(a.down_pixel_row, a.column, "▼", kCyan);
    screen::draw_line(a.x, a.y1, a.x, a.y2, kCyan);
  }
  void operator()(const AngleArc& a) const {
    // The minus sign asks for the radius line as well as the arc: 45 degrees becomes about -0.785.
    screen::draw_arc(kCentreX, kCentreY, a.radius, kFigure, 0,
                     -(static_cast<float>(a.degrees) * kRadiansPerDegree));
  }
  void operator()(ClearBand) const { screen::fill_box(30, 220, 600, 308, kPanel); }
};

}  // namespace

void quadrant_triangles_demo() {
  for (const Page& page : kPages) {
    for (const Drawing& d : page.drawing) std::visit(DrawOne{}, d);
    // Comes after the drawings, since a ClearBand among them would wipe it.
    if (page.narration) screen::show(*page.narration);
    if (page.after == After::Return) return;
    shell::wait_for_key_press();
    if (page.after == After::WaitFlushCue) bios::flush_keyboard();
    sound::page_turn_cue();
  }
}

}  // namespace lesson_routines
