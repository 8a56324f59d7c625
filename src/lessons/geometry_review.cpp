#include "lessons/geometry_review.h"

#include <array>
#include <optional>
#include <string>

#include "bios/keyboard_state.h"
#include "bios/timing.h"
#include "lessons/step_table.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "shell/exits.h"
#include "shell/navigation.h"

namespace lessons {
namespace {

using namespace screen::colours;
using shell::AltAction;
using shell::NavResult;
using shell::TestOrder;

// ---------------------------------------------------------------- narration

const Narration kPartsOfAnAngle{17, 13, {
    "Our review begins with the parts of an angle. The two sides",
    "above form an angle. Each time you press a key, a label will",
    "appear and name one of its parts. Press any key now.",
}};

const Narration kInitialSide{17, 13, {
    "The initial side is where an angle starts, normally at 0°.",
    "It may point in any direction, but it is usually drawn",
    "pointing to the right, as it is here. When we use a coordinate",
    "system, the initial side lies on the horizontal axis. You will",
    "meet the coordinate system later in this course.",
}};

const Narration kTerminalSide{17, 13, {
    "The terminal side is the side that turns. It turns",
    "counter-clockwise to make a positive angle, and clockwise to",
    "make a negative angle. Half a turn is 180° and a full turn is",
    "360°. It may keep on turning without limit, either way.",
}};

const Narration kVertex{18, 13, {
    "The vertex is the point where the two sides of the angle meet.",
    "Both the initial side and the terminal side start there.",
}};

const Narration kAngleA{17, 13, {
    "The opening between the two sides is the angle. It is measured",
    "in degrees or in radians. We call it angle A, or Theta, and",
    "write Theta with the Greek letter Θ. The arc inside the angle",
    "shows the turn from the initial side to the terminal side.",
}};

// Step 10 erases these lines with 56, 56 and 58 spaces.
const Narration kStraightAngle{17, 15, {
    "This straight line is an angle too: a straight angle.",
    "Its terminal side makes 180° with its initial side.",
    "Press any key to see this demonstrated.",
}};

const Narration kStraightAngleShown{16, 13, {
    "Each time the terminal side advanced, the angle grew by 45°:",
    "first to 45°, then to 90°, then to 135°, and at last to 180°.",
    "At 180° the terminal side and the initial side point in",
    "opposite directions, and together they form a straight line.",
    "That is why a straight line is called a straight angle: it is",
    "an angle of 180°.",
}};

const Narration kFullTurnAhead{16, 13, {
    "Now press any key to watch the Terminal Side continue on",
    "around to 360°, where it comes back to the 0° point. If it",
    "keeps turning, it sweeps over the same circle again and again.",
    "Motion that repeats in cycles like this is called periodic.",
    "That is why trigonometry can describe oscillations: the",
    "back-and-forth motions studied in physics and other sciences.",
}};

const Narration kFullTurn{16, 12, {
    "The 0° point and the 360° point are the same point. After a",
    "full turn the terminal side lies on the initial side again,",
    "just as it does for an angle of 0°. Because the turn repeats",
    "in cycles, trigonometry can describe things that go around or",
    "swing back and forth, such as a spinning turbine or the waves",
    "of the electromagnetic spectrum.",
}};

const Narration kSimilarTriangles{17, 11, {
    "Triangles whose angles are equal are called similar triangles.",
    "Triangle ABC and triangle AB'C' share angle A, and both have a",
    "right angle, at B and at B'. Extending the sides of the small",
    "triangle to form the larger one does not change angle A. Both",
    "triangles have the same shape; only their size differs.",
}};

const Narration kRightAngles{17, 11, {
    "The small squares mark the 90° angles at B and at B'. Angle A",
    "is the same in both triangles. The angles of every triangle add",
    "up to 180°, so angle C must be equal to angle C' as well.",
    "The size of an angle does not depend on how long its sides are:",
    "long sides or short sides, the angle stays the same.",
}};

const Narration kEqualRatios{17, 10, {
    "However far we extend the sides, angle A stays the same, and both",
    "triangles keep their right angle, so the two are similar. In",
    "similar triangles the ratio of two sides of one triangle equals",
    "the ratio of the corresponding sides of the other: AB ÷ AC gives",
    "the same number as AB' ÷ AC'. This holds for every pair of sides.",
}};

const Narration kTrigTables{17, 11, {
    "In a right triangle, each ratio of two sides belongs to exactly",
    "one size of angle A. For this reason, tables were printed that",
    "list the angles with their ratios. With such a table, a right",
    "triangle can be solved when two of its sides are known, or when",
    "one side and one angle (besides the right angle) are known.",
}};

const Narration kSolvingATriangle{17, 11, {
    "Three known parts, at least one a side, often solve a triangle,",
    "but not always: two sides and an angle that is not between them",
    "may fit two triangles, one, or none. A right triangle is easier:",
    "its 90° angle is known, so two sides, or one side and one other",
    "angle, solve it. Today a calculator does the rest of the work.",
}};

const Narration kConclusion{10, 10, {
    "This is the end of the geometry mini-review.",
    "",
    "Remember: a right triangle with legs of 3 and 4 is solved in",
    "exactly the same way as one with legs of 30 and 40, 300 and 400,",
    "or 3000 and 4000. All of these triangles are similar: their",
    "angles are equal and the ratios of their sides are equal, so",
    "they are solved with the same trig values.",
    "",
    "The main menu comes next. Press a key to continue.",
}};

// ------------------------------------------------------------------ figures

// The narration area from the top of row 16.
constexpr ClearBox kNarration{50, 210, 600, 300};
// Five pixel rows lower: the triangles' narration starts at row 17.
constexpr ClearBox kTriangleNarration{50, 215, 600, 300};
// The same, ten pixels further right.
constexpr ClearBox kTriangleNarrationWide{50, 215, 610, 300};

// The terminal side turning about (320,170) in 45° steps. The end points are
// set on the circle of radius 150 as this page draws it, not computed.
struct RotationStep {
  int degrees;
  std::optional<std::array<int, 2>> end;  // none at 360°: the 0° side is there
  int label_row, label_column;
  double pause_seconds;  // 0: no pause
};
constexpr std::array<RotationStep, 9> kRotation = {{
    {0, {{470, 170}}, 12, 63, 2},
    {45, {{425, 95}}, 7, 56, 1},
    {90, {{320, 60}}, 4, 40, 1},
    {135, {{215, 95}}, 7, 20, 1},
    {180, {{170, 170}}, 12, 14, 0},
    {225, {{215, 245}}, 19, 21, 1},
    {270, {{320, 280}}, 22, 40, 1},
    {315, {{425, 245}}, 19, 57, 1},
    {360, std::nullopt, 12, 63, 0},
}};
constexpr auto kTo180 = std::span(kRotation).first(5);
constexpr auto kTo360 = std::span(kRotation).subspan(5);

void advance_terminal_side(std::span<const RotationStep> steps) {
  for (const RotationStep& s : steps) {
    if (s.end) screen::draw_line(320, 170, (*s.end)[0], (*s.end)[1], kLightRed);
    screen::print_cell_text(s.label_row, s.label_column, screen::cp437(std::to_string(s.degrees) + "°"));
    if (s.degrees == 0) screen::print_at(16, 24, "Now watch the Terminal Side advance!", kYellow);
    bios::pause_seconds(s.pause_seconds);
  }
}

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// -------------------------------------------------------------- navigation

// The navigation check of a step whose Alt action goes back; true when the
// student backs up.
bool backs_up(bool flush_after = false) {
  return shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, flush_after) == NavResult::Back;
}

// ------------------------------------------------------------------- steps

// The parts of an angle. Resumed at its narration, where the initial side
// comes back to.
Move parts_of_an_angle(Entry entry) {
  if (entry == Entry::Start) {
    screen::draw_framed_page("BASIC FACTS FROM GEOMETRY", 30, kWhite);
    screen::draw_line(200, 190, 420, 190, kYellow);  // the initial side
    screen::draw_line(200, 190, 370, 80, kYellow);   // the terminal side
    bios::flush_keyboard();
  }
  narrate(kPartsOfAnAngle);
  if (backs_up()) return Move::back();
  clear(kNarration);
  return Move::next();
}

// The initial side gets its label.
Move initial_side(Entry) {
  screen::print_at(15, 35, "Initial Side", kYellow);
  narrate(kInitialSide);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::resume(parts_of_an_angle) : Move::next();
}

// The label climbs along the terminal side.
Move terminal_side(Entry) {
  bios::flush_keyboard();
  screen::draw_slanted_label("Terminal Side", 150, 30, 5);
  narrate(kTerminalSide);
  const bool back = backs_up(true);
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The vertex, with an arrow to it.
Move vertex(Entry) {
  screen::print_at(14, 16, "Vertex ->", kYellow);
  narrate(kVertex);
  const bool back = backs_up();
  if (back) screen::print_at(14, 16, "Vertex ->", kPanel);
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The arc of angle A; the "A" takes the place of the vertex arrow.
Move angle_a(Entry) {
  screen::draw_arc(200, 190, 50, kWhite, 0, 0.75f);
  screen::fill_box(236, 165, 239, 168, kGreen);
  screen::print_cell_text(14, 23, "  ");
  screen::print_cell_text(14, 24, "A");
  narrate(kAngleA);
  const bool back = backs_up(true);
  clear(kNarration);
  if (back) screen::print_cell_text(14, 24, " ");
  return back ? Move::back() : Move::next();
}

// The figure gives way to a straight line through the vertex (320,170).
Move straight_angle(Entry) {
  screen::fill_box(40, 40, 600, 300, kPanel);
  screen::fill_box(30, 60, 615, 300, kPanel);
  screen::draw_line(320, 170, 320, 166, kLightRed);
  screen::print_cell_text(12, 40, "O");
  screen::draw_line(40, 170, 600, 170, kWhite);
  narrate(kStraightAngle);
  shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepGoOn, true);
  return Move::next();
}

// The terminal side advances to 180°.
Move animation_to_180(Entry) {
  screen::print_cell_text(23, 33, "Wait And Watch ");
  screen::print_at(14, 45, "Initial Side", kYellow);
  screen::print_cell_text(17, 15, spaces(56));
  screen::print_cell_text(18, 15, spaces(56));
  screen::print_cell_text(19, 15, spaces(58));
  screen::draw_arc(320, 170, 150, kYellow, 0, 3.14159f);
  bios::pause_seconds(1);
  advance_terminal_side(kTo180);
  screen::print_cell_text(14, 25, "Terminal Side");
  clear(kNarration);
  screen::print_cell_text(23, 33, "Press Any Key  ");
  narrate(kStraightAngleShown);
  shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepGoOn, true);
  clear(kNarration);
  return Move::next();
}

// Only Ctrl counts here: Alt moves on like any other key.
Move full_turn_ahead(Entry) {
  narrate(kFullTurnAhead);
  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) shell::return_to_main_menu();
  return Move::next();
}

// On round to 360°, where the two sides coincide.
Move animation_to_360(Entry) {
  screen::print_cell_text(23, 33, "Wait And Watch ");
  screen::print_cell_text(14, 25, spaces(52));
  clear(kNarration);
  screen::draw_circle(320, 170, 150, kYellow);
  bios::pause_seconds(1);
  advance_terminal_side(kTo360);
  screen::print_cell_text(12, 45, "Initial Side");
  screen::print_at_graphics(175, 45, "Terminal Side", kYellow);
  // Nothing of the figure is left below pixel row 196.
  clear(kNarration);
  screen::print_cell_text(22, 40, spaces(9));
  screen::print_cell_text(15, 13, spaces(58));
  narrate(kFullTurn);
  screen::print_cell_text(23, 33, "Press Any Key  ");
  const bool back = backs_up(true);
  screen::fill_box(40, 40, 610, 300, kPanel);
  return back ? Move::back_to(parts_of_an_angle) : Move::next();
}

// Two right triangles that share angle A at (200,190).
Move similar_triangles(Entry) {
  screen::draw_line(200, 190, 370, 190, kYellow);  // the common base
  screen::draw_line(200, 190, 370, 80, kYellow);   // the common hypotenuse
  screen::draw_line(289, 190, 289, 133, kYellow);  // the short vertical side
  screen::draw_line(370, 190, 370, 80, kYellow);   // the long vertical side
  screen::print_cell_text(14, 23, "A");
  screen::print_cell_text(15, 37, "B");
  screen::print_cell_text(9, 37, "C");
  screen::print_cell_text(15, 47, "B'");
  screen::print_cell_text(5, 47, "C'");
  narrate(kSimilarTriangles);
  if (backs_up()) {
    clear(kNarration);
    return Move::back_to(straight_angle);  // its wipe removes the triangles
  }
  clear(kTriangleNarration);
  return Move::next();
}

// Small squares in the right angles at B' and at B.
Move right_angles(Entry) {
  screen::draw_line(365, 190, 365, 185, kYellow);
  screen::draw_line(365, 185, 370, 185, kYellow);
  screen::draw_line(285, 190, 285, 185, kYellow);
  screen::draw_line(285, 185, 289, 185, kYellow);
  narrate(kRightAngles);
  const bool back = backs_up(true);
  clear(back ? kNarration : kTriangleNarrationWide);
  return back ? Move::back() : Move::next();
}

// The ratios of corresponding sides are equal.
Move equal_ratios(Entry) {
  screen::print_at(10, 55, screen::cp437("AB ÷ AC = AB'÷ AC'"), kYellow);
  narrate(kEqualRatios);
  const bool back = backs_up(true);
  clear(back ? kNarration : kTriangleNarrationWide);
  return back ? Move::back() : Move::next();
}

// Tables of angles and ratios.
Move trig_tables(Entry) {
  narrate(kTrigTables);
  const bool back = backs_up(true);
  clear(back ? kNarration : kTriangleNarrationWide);
  return back ? Move::back() : Move::next();
}

// What it takes to solve a triangle.
Move solving_a_triangle(Entry) {
  narrate(kSolvingATriangle);
  if (backs_up()) {
    clear(kNarration);
    return Move::back();
  }
  return Move::next();
}

// Any key at all ends the lesson, Ctrl and Alt included.
Move conclusion(Entry) {
  screen::fill_box(50, 50, 600, 300, kPanel);
  narrate(kConclusion);
  shell::wait_for_key_press();
  return Move::next();
}

// Three text pages, then the figure page: the parts of an angle, the
// straight angle and the full turn, and two similar triangles.
const std::array<LessonStep, 18> kSteps = {{
    /*  1 */ {.page = &screen::S18, .flush_after = false},
    /*  2 */ {.page = &screen::S19, .flush_after = false},
    /*  3 */ {.page = &screen::S20, .flush_after = false},
    /*  4 */ {.run = parts_of_an_angle, .narration = &kPartsOfAnAngle},
    /*  5 */ {.run = initial_side, .narration = &kInitialSide},
    /*  6 */ {.run = terminal_side, .narration = &kTerminalSide},
    /*  7 */ {.run = vertex, .narration = &kVertex},
    /*  8 */ {.run = angle_a, .narration = &kAngleA},
    /*  9 */ {.run = straight_angle, .narration = &kStraightAngle},
    /* 10 */ {.run = animation_to_180, .narration = &kStraightAngleShown},
    /* 11 */ {.run = full_turn_ahead, .narration = &kFullTurnAhead},
    /* 12 */ {.run = animation_to_360, .narration = &kFullTurn},
    /* 13 */ {.run = similar_triangles, .narration = &kSimilarTriangles},
    /* 14 */ {.run = right_angles, .narration = &kRightAngles},
    /* 15 */ {.run = equal_ratios, .narration = &kEqualRatios},
    /* 16 */ {.run = trig_tables, .narration = &kTrigTables},
    /* 17 */ {.run = solving_a_triangle, .narration = &kSolvingATriangle},
    /* 18 */ {.run = conclusion, .narration = &kConclusion},
}};

}  // namespace

void run_geometry_review() {
  run_steps(kSteps);
  shell::return_to_main_menu();
}

std::span<const StepNarration> geometry_review_narration() {
  static const std::vector<StepNarration> narration = narration_by_step(kSteps);
  return narration;
}

}  // namespace lessons
