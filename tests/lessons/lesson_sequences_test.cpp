// The page and figure sequences of the introduction, Help and the lessons,
// walked step by step from their tables: which page or figure follows a key,
// what a held Ctrl, a held Alt and both held do, whether a key typed ahead
// is still waiting at the next step, and how long each timed pause lasts on
// the emulated clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lesson_routines/wait_recorder.h"
#include "lessons/course_lessons.h"
#include "lessons/lesson_checks.h"
#include "machine/display.h"
#include "screen/screen_images.h"
#include "screen/show_screen.h"
#include "screen/text.h"
#include "session.h"
#include "shell/program.h"

using namespace testing_support;

namespace {

// Which held keys the step's check tests, in which order.
enum class Test { CtrlFirst, AltFirst, AltOnly, CtrlOnly, None };

// Where a key leads: the main menu, a step by its number, the same step, or
// the step after (after the last one, where the sequence ends).
constexpr int kMenu = 0, kSame = -1, kNext = -2;

// What a key pressed with Alt held does at a step (where Alt is not
// tested, what the key itself does).
struct Alt {
  int to;
  bool bell;
};
constexpr Alt kAltMenu{kMenu, false};
constexpr Alt kBeepShowAgain{kSame, true};
constexpr Alt kBeepWaitAgain{kSame, true};
constexpr Alt kBeepGoOn{kNext, true};
constexpr Alt kAltIgnored{kNext, false};
constexpr Alt back_to(int step) { return {step, false}; }

// Text a figure step shows at a fixed place.
struct Fixed {
  int row = 0, column = 0;
  const char* text = nullptr;
};

struct Step {
  const screen::ScreenImage* page;  // a text page, or none for a figure step
  Test test;
  Alt alt;
  bool flushed;  // a key typed at this step is gone at the next step's wait
  // Figure steps: the rows the narration stands on ("17-19", "16,18-20"),
  // its first and last always written, and the column of its leftmost line.
  const char* rows = nullptr;
  int column = 0;
  Fixed fixed = {};
  std::vector<double> pauses = {};  // seconds, in order, before the step waits
  // The key that leaves the step going forward (typed after `settle`).
  const char* forward = "x";
  // What a key does with no held key that the step tests.
  Alt key = {kNext, false};
};

struct Lesson {
  const char* name;
  std::string to_first;  // keys from the start of the course to step 1
  int band_first, band_last;  // the narration rows compared between visits
  std::vector<Step> steps;
  // Keys typed on arriving at a step before any other: time for an
  // animation to finish before a key would only cut its pauses short.
  std::string (*settle)(int step) = [](int) { return std::string(); };
  // Where the last step leads.
  bool (*after_last)(Run&) = [](Run& r) { return at_main_menu(r); };
};

std::vector<int> parse_rows(const char* list) {
  std::vector<int> rows;
  std::string s = list;
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t end = s.find(',', at);
    if (end == std::string::npos) end = s.size();
    const std::string part = s.substr(at, end - at);
    const std::size_t dash = part.find('-');
    const int first = std::stoi(part.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
    for (int r = first; r <= last; ++r) rows.push_back(r);
    at = end + 1;
  }
  return rows;
}

// The panel's columns 4 to 76 of a row of a screen text.
std::string panel(const std::string& screen, int row) { return text_in(screen, row, 4, 73); }
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// What the forward walk saw at each step's wait.
struct Visit {
  bool text_mode = false;
  std::string screen;
  std::vector<machine::Cell> shown;
  std::size_t keys_buffered = 0;
  std::size_t waits_before = 0;  // records of the recorder when the step waited
  std::vector<double> pauses;     // in ticks, since the step before waited
};

class Walk {
 public:
  explicit Walk(const Lesson& lesson) : l_(lesson) {}

  std::string keys_to(int step) const {
    std::string keys = l_.to_first;
    for (int k = 1; k < step; ++k) keys += " " + l_.settle(k) + " " + l_.steps[k - 1].forward;
    return keys + " " + l_.settle(step);
  }

  // One run through every step, noting what each step showed.
  std::vector<Visit> forward() const {
    // shot:0 marks the wait before the sequence starts (the main menu's).
    std::string keys = l_.to_first;
    if (const std::size_t last = keys.rfind(' '); last != std::string::npos) keys.insert(last, " shot:0");
    for (int k = 1; k <= static_cast<int>(l_.steps.size()); ++k)
      keys += " " + l_.settle(k) + " shot:" + std::to_string(k) + " " + l_.steps[k - 1].forward;
    RecordedRun run(keys);
    std::vector<Visit> visits(l_.steps.size() + 1);
    run.host.inner.on_shot = [&](const machine::Machine& pc, const std::string& name) {
      Visit& v = visits.at(std::stoul(name));
      v.text_mode = pc.mode() == machine::VideoMode::Text80x25;
      v.screen = machine::screen_text(pc);
      v.shown.assign(pc.shown_text().begin(), pc.shown_text().end());
      v.keys_buffered = pc.keys_buffered();
      v.waits_before = run.host.waits.size();
    };
    run.run([] { shell::run_program({"/S"}, lessons::course_lessons()); });
    for (std::size_t k = 1; k < visits.size(); ++k) {
      for (std::size_t i = visits[k - 1].waits_before; i < visits[k].waits_before; ++i) {
        const WaitRecord& w = run.host.waits[i];
        if (w.kind == machine::WaitKind::Time && w.deadline)
          visits[k].pauses.push_back(static_cast<double>(*w.deadline - w.start) / machine::kCyclesPerTick);
      }
    }
    return visits;
  }

 private:
  const Lesson& l_;
};

bool shows_page(const Visit& v, const screen::ScreenImage& page) {
  const auto cells = screen::decode_screen_image(page);
  return v.text_mode && std::equal(cells.begin(), cells.end(), v.shown.begin());
}

// The step's figure and narration stand where its row of the table says.
void expect_figure(const Lesson& l, const Step& s, const Visit& v) {
  EXPECT_FALSE(v.text_mode);
  const std::vector<int> rows = parse_rows(s.rows);
  int leftmost = 99;
  for (int row : rows) {
    const std::string line = panel(v.screen, row);
    if (!blank(line)) leftmost = std::min(leftmost, 4 + static_cast<int>(line.find_first_not_of(' ')));
  }
  for (int row : {rows.front(), rows.back()}) EXPECT_FALSE(blank(panel(v.screen, row))) << "row " << row;
  EXPECT_EQ(leftmost, s.column) << "the narration's column";
  for (int row = l.band_first; row <= l.band_last; ++row)
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
      EXPECT_TRUE(blank(panel(v.screen, row))) << "row " << row << ": " << panel(v.screen, row);
    }
  if (s.fixed.text) {
    int cells = 0;
    for (unsigned char b : std::string_view(s.fixed.text)) cells += (b & 0xC0) != 0x80;
    EXPECT_EQ(text_in(v.screen, s.fixed.row, s.fixed.column, cells), s.fixed.text);
  }
}

// Where the step's check sends a key pressed with Ctrl, Alt or both held.
Alt outcome(const Step& s, bool ctrl, bool alt) {
  const bool ctrl_tested = s.test != Test::AltOnly && s.test != Test::None;
  const bool alt_first = s.test == Test::AltFirst || s.test == Test::AltOnly;
  if (ctrl && ctrl_tested && !(alt && alt_first)) return kAltMenu;
  if (alt) return s.alt;
  return s.key;
}

// Whether the run stands at step `to` (after the last, where the sequence
// ends) as the forward walk saw it there.
::testing::AssertionResult stands_at(Run& r, const Lesson& l, const std::vector<Visit>& visits, int to) {
  const int steps = static_cast<int>(l.steps.size());
  if (to == kMenu) {
    if (at_main_menu(r)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not at the main menu:\n" << r.screen();
  }
  if (to > steps) {
    if (l.after_last(r)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not where the sequence ends:\n" << r.screen();
  }
  const Step& s = l.steps[to - 1];
  if (s.page && r.shots.count("end")) {
    if (r.shots["end"] == page_text(*s.page)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not at step " << to << ":\n" << r.shots["end"];
  }
  if (s.page) {
    if (showing(r, *s.page)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not at step " << to << ":\n" << r.screen();
  }
  if (!in_graphics_mode(r)) return ::testing::AssertionFailure() << "not on the graphics page for step " << to;
  if (s.fixed.text) {
    const std::string want = s.fixed.text;
    const std::string seen = r.text_at(s.fixed.row, s.fixed.column, static_cast<int>(screen::cp437(want).size()));
    if (seen != want) return ::testing::AssertionFailure() << "not at step " << to << ": \"" << seen << "\"";
  }
  for (int row = l.band_first; row <= l.band_last; ++row) {
    const std::string seen = panel(r.screen(), row), want = panel(visits[to].screen, row);
    if (seen != want)
      return ::testing::AssertionFailure() << "not at step " << to << ": row " << row << " reads \"" << seen
                                           << "\", not \"" << want << "\"";
  }
  return ::testing::AssertionSuccess();
}

int ticks(double seconds) { return static_cast<int>(std::lround(seconds * machine::kPitHz / machine::kCyclesPerTick)); }

void walk(const Lesson& l) {
  Walk w(l);
  const std::vector<Visit> visits = w.forward();
  const int steps = static_cast<int>(l.steps.size());
  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE(std::string(l.name) + ", step " + std::to_string(k));
    const Step& s = l.steps[k - 1];
    const Visit& v = visits[k];
    if (s.page) {
      EXPECT_TRUE(shows_page(v, *s.page)) << "forward to step " << k << " shows:\n" << v.screen;
    } else {
      expect_figure(l, s, v);
    }
    const Step* before = k > 1 ? &l.steps[k - 2] : nullptr;
    if (before && std::string(before->forward) == "x") {
      EXPECT_EQ(v.keys_buffered == 0, before->flushed)
          << "the key typed at step " << k - 1 << " is " << (v.keys_buffered == 0 ? "gone" : "still waiting");
    }
    std::vector<int> want, seen;
    for (double p : s.pauses) want.push_back(ticks(p));
    for (double p : v.pauses) seen.push_back(static_cast<int>(std::lround(p)));
    EXPECT_EQ(seen, want) << "the timed pauses, in ticks";

    const struct {
      const char* key;
      bool ctrl, alt;
    } probes[] = {{"Ctrl+x", true, false}, {"Alt+x", false, true}, {"Ctrl+Alt+x", true, true}};
    for (const auto& p : probes) {
      const Alt o = outcome(s, p.ctrl, p.alt);
      const int to = o.to == kSame ? k : o.to == kNext ? k + 1 : o.to;
      // A title page only pauses, and is gone when the script runs out: it
      // is read a tick after the key.
      const bool pausing = to >= 1 && to <= steps && l.steps[to - 1].page && !l.steps[to - 1].pauses.empty();
      Run r = run_course(w.keys_to(k) + " " + p.key + (pausing ? " wait:1 shot:end" : ""), {"/S"});
      EXPECT_TRUE(stands_at(r, l, visits, to)) << p.key;
      EXPECT_EQ(bells(r.sounds()), o.bell ? 1 : 0) << p.key << ": the bell";
    }
  }
  Run past = run_course(w.keys_to(steps) + " " + l.steps.back().forward, {"/S"});
  EXPECT_TRUE(stands_at(past, l, visits, steps + 1)) << l.name << ": past the last step";
}

using enum Test;
using screen::ScreenImage;

// A text page of a sequence.
Step page(const ScreenImage& p, Test t, Alt alt, bool flushed) { return {&p, t, alt, flushed}; }
// A figure step.
Step figure(const char* rows, int column, Test t, Alt alt, bool flushed, Fixed fixed = {},
            std::vector<double> pauses = {}) {
  return {nullptr, t, alt, flushed, rows, column, fixed, std::move(pauses)};
}
constexpr bool kFlush = true, kKeep = false;

TEST(Sequences, TitlesWelcomeAndIntroduction) {
  Step s1 = page(screen::S01, None, kAltIgnored, kKeep), s2 = page(screen::S02, None, kAltIgnored, kKeep),
       s3 = page(screen::S03, None, kAltIgnored, kKeep);
  s1.pauses = {3};
  s2.pauses = {3};
  s3.pauses = {2};
  // Without a key the silent pauses run out by themselves.
  s1.forward = "wait:60";
  s2.forward = "wait:60";
  s3.forward = "wait:40";
  walk({"introduction", "", 16, 22,
        {s1, s2, s3,
         page(screen::S04, None, kAltIgnored, kKeep),
         page(screen::S05, None, kAltIgnored, kKeep),
         page(screen::S07, CtrlFirst, kAltMenu, kKeep),
         page(screen::S08, CtrlFirst, back_to(6), kKeep),
         page(screen::S09, CtrlFirst, back_to(7), kKeep),
         page(screen::S10, CtrlFirst, back_to(8), kKeep),
         page(screen::S11, CtrlFirst, back_to(9), kKeep)}});
}

TEST(Sequences, Help) {
  walk({"Help", std::string(kToMenu) + " h", 16, 22,
        {page(screen::S12, CtrlFirst, kAltMenu, kKeep),
         page(screen::S13, CtrlFirst, back_to(1), kKeep),
         page(screen::S14, CtrlFirst, back_to(2), kKeep),
         page(screen::S15, AltOnly, back_to(3), kKeep),
         page(screen::S16, AltOnly, back_to(4), kKeep)}});
}

TEST(Sequences, AlgebraReview) {
  const bool f[25] = {kFlush, kKeep,  kKeep,  kFlush, kFlush, kFlush, kKeep,  kFlush, kKeep,
                      kFlush, kFlush, kKeep,  kKeep,  kFlush, kKeep,  kKeep,  kKeep,  kKeep,
                      kKeep,  kFlush, kKeep,  kKeep,  kFlush, kFlush, kFlush};
  const ScreenImage* pages[25] = {&screen::S41, &screen::S42, &screen::S43, &screen::S44, &screen::S45,
                                  &screen::S46, &screen::S47, &screen::S48, &screen::S49, &screen::S50,
                                  &screen::S51, &screen::S52, &screen::S53, &screen::S54, &screen::S55,
                                  &screen::S56, &screen::S57, &screen::S58, &screen::S59, &screen::S60,
                                  &screen::S61, &screen::S62, &screen::S63, &screen::S64, &screen::S65};
  std::vector<Step> steps;
  for (int k = 1; k <= 25; ++k)
    steps.push_back(page(*pages[k - 1], CtrlFirst, k == 1 ? kAltMenu : back_to(k - 1), f[k - 1]));
  walk({"algebra review", std::string(kToMenu) + " a", 16, 22, steps});
}

TEST(Sequences, CartesianLesson) {
  walk({"Cartesian lesson", std::string(kToMenu) + " c", 16, 22,
        {page(screen::S17, CtrlFirst, kAltMenu, kFlush),
         page(screen::S21, AltFirst, back_to(1), kKeep),
         page(screen::S22, AltFirst, back_to(2), kFlush),
         page(screen::S23, CtrlFirst, back_to(3), kKeep),
         page(screen::S24, AltFirst, back_to(4), kFlush),
         page(screen::S25, AltFirst, back_to(5), kKeep),
         page(screen::S26, AltFirst, back_to(6), kKeep),
         page(screen::S27, AltFirst, back_to(7), kKeep),
         page(screen::S28, AltFirst, back_to(8), kFlush),
         page(screen::S29, AltFirst, back_to(9), kKeep),
         page(screen::S30, AltFirst, back_to(10), kKeep),
         page(screen::S31, AltFirst, back_to(11), kKeep),
         page(screen::S32, AltFirst, back_to(12), kFlush),
         page(screen::S33, AltFirst, back_to(13), kKeep),
         page(screen::S34, AltFirst, back_to(14), kKeep),
         page(screen::S35, AltFirst, back_to(15), kKeep),
         page(screen::S36, AltFirst, back_to(16), kFlush),
         page(screen::S37, AltFirst, back_to(17), kKeep),
         page(screen::S38, AltFirst, back_to(18), kKeep),
         page(screen::S39, AltFirst, back_to(19), kKeep),
         page(screen::S40, AltFirst, back_to(20), kFlush)}});
}

// Lesson B: three text screens, then the demonstrations on one page. A
// step that starts with a flush empties the keyboard as much as the step
// before it flushing when left.
TEST(Sequences, GeometryReview) {
  Lesson l{"geometry review", std::string(kToMenu) + " b", 16, 22,
           {page(screen::S18, CtrlFirst, kBeepShowAgain, kKeep),
            page(screen::S19, CtrlFirst, back_to(1), kKeep),
            page(screen::S20, CtrlFirst, back_to(2), kFlush),
            figure("17-19", 13, CtrlFirst, back_to(3), kKeep),
            figure("17-21", 13, CtrlFirst, back_to(4), kFlush, {15, 35, "Initial Side"}),
            figure("17-20", 13, CtrlFirst, back_to(5), kFlush),
            figure("18-19", 13, CtrlFirst, back_to(6), kKeep, {14, 16, "Vertex ->"}),
            figure("17-20", 13, CtrlFirst, back_to(7), kFlush, {14, 16, "Vertex  A"}),
            figure("17-19", 15, CtrlFirst, kBeepGoOn, kFlush, {12, 40, "O"}),
            figure("16-21", 13, CtrlFirst, kBeepGoOn, kFlush, {23, 33, "Press Any Key  "}, {1, 2, 1, 1, 1}),
            figure("16-21", 13, CtrlOnly, kAltIgnored, kKeep),
            figure("16-21", 12, CtrlFirst, back_to(4), kFlush, {12, 45, "Initial Side"}, {1, 1, 1, 1}),
            figure("17-21", 11, CtrlFirst, back_to(9), kKeep, {14, 23, "A"}),
            figure("17-21", 11, CtrlFirst, back_to(13), kFlush),
            figure("17-21", 10, CtrlFirst, back_to(14), kFlush, {10, 55, "AB ÷ AC = AB'÷ AC'"}),
            figure("17-21", 11, CtrlFirst, back_to(15), kFlush),
            figure("17-21", 11, CtrlFirst, back_to(16), kKeep),
            figure("10-18", 10, None, kAltIgnored, kFlush)}};
  // The animations run out before the key that leaves them.
  l.settle = [](int step) { return std::string(step == 10 || step == 12 ? "wait:150" : ""); };
  walk(l);
}

TEST(Sequences, SixFunctionsLesson) {
  walk({"six functions lesson", std::string(kToMenu) + " d", 15, 21,
        {page(screen::S67, CtrlFirst, kBeepShowAgain, kFlush),
         page(screen::S68, CtrlFirst, back_to(1), kFlush),
         page(screen::S69, CtrlFirst, back_to(2), kFlush),
         page(screen::S70, CtrlFirst, back_to(3), kFlush),
         figure("15-20", 10, CtrlFirst, back_to(4), kFlush),
         figure("16-20", 10, CtrlFirst, back_to(5), kFlush),
         figure("16-19", 10, CtrlFirst, back_to(6), kFlush),
         figure("16-21", 10, CtrlFirst, back_to(7), kFlush, {8, 9, "Sin = Opp ÷ Hyp"}),
         figure("16-21", 10, CtrlFirst, back_to(8), kFlush, {8, 9, "               "}),
         figure("16-21", 10, CtrlFirst, back_to(9), kFlush, {8, 9, "Tan = Opp ÷ Adj"}),
         figure("16-21", 10, CtrlFirst, back_to(10), kFlush, {8, 9, "Cos = Adj ÷ Hyp"}),
         figure("16-21", 10, CtrlFirst, back_to(11), kFlush, {8, 9, "               "}),
         figure("16,18-20", 15, CtrlFirst, back_to(12), kFlush, {16, 24, "Summary of the TRIG Functions "}),
         page(screen::S71, CtrlFirst, back_to(5), kFlush),
         page(screen::S72, CtrlFirst, back_to(14), kKeep),
         page(screen::S73, CtrlFirst, back_to(15), kFlush),
         page(screen::S74, CtrlFirst, back_to(16), kFlush),
         page(screen::S75, CtrlFirst, back_to(17), kKeep),
         page(screen::S77, CtrlFirst, back_to(18), kFlush),
         page(screen::S78, CtrlFirst, back_to(19), kFlush),
         page(screen::S76, CtrlFirst, back_to(20), kFlush)}});
}

// Lesson E to its practice menu, one practice and its result. The menu
// takes letters, not navigation keys: any other key is refused there.
TEST(Sequences, PythagoreanLesson) {
  static constexpr const char* kPracticeMenuLine = "Press letter a, b or c to practice the formula you wish. ";
  Step menu = figure("16,18,21", 12, None, {kSame, false}, kFlush, {21, 12, kPracticeMenuLine});
  menu.key = {kSame, false};
  menu.forward = "c \"3\" Enter \"4\" Enter";
  Lesson l{"Pythagorean lesson", std::string(kToMenu) + " e", 16, 22,
           {figure("7-8,10-18", 9, CtrlFirst, kBeepWaitAgain, kFlush),
            figure("15-21", 10, CtrlFirst, kBeepWaitAgain, kFlush),
            // The practice menu empties the keyboard before it waits.
            figure("17-22", 10, CtrlFirst, back_to(1), kFlush, {23, 33, "Press Any Key  "}, {1, 1}), menu,
            figure("9-15", 13, CtrlOnly, kAltIgnored, kFlush,
                   {23, 15, "Press <CTRL> Key for Menu - Any Other Key  To Repeat  "})}};
  l.settle = [](int step) { return std::string(step == 3 ? "wait:40" : ""); };
  // Any other key after a result: the practice menu again.
  l.after_last = [](testing_support::Run& r) { return r.text_at(21, 12, 57) == kPracticeMenuLine; };
  walk(l);
}

// Lesson G between its demonstrations and the practice: four narration
// pages and the practice instructions, each waiting for a key. Only Ctrl
// is tested; every wait is followed by a flush.
TEST(Sequences, CircleLesson) {
  // The ray rotation waits four times, the triangles demonstration eleven.
  std::string to_first = std::string(kToMenu) + " g";
  for (int i = 0; i < 15; ++i) to_first += " x";
  Lesson l{"circle lesson", to_first, 17, 22,
           {figure("17-22", 10, CtrlOnly, kAltIgnored, kFlush),
            figure("17-22", 10, CtrlOnly, kAltIgnored, kFlush),
            figure("17-22", 8, CtrlOnly, kAltIgnored, kFlush),
            figure("17-22", 10, CtrlOnly, kAltIgnored, kFlush),
            figure("4-20", 10, CtrlOnly, kAltIgnored, kFlush, {4, 30, "Circle Trig Practice"})}};
  l.after_last = [](testing_support::Run& r) {
    return in_graphics_mode(r) && r.text_at(4, 30, 20) != "Circle Trig Practice";
  };
  walk(l);
}

// Lesson F: its introduction, then problem after problem: the X question,
// the Y question and the result. Only Ctrl is tested; a key pressed with
// Alt held is typed into a question like any other, and refused there.
TEST(Sequences, RightTrianglesLesson) {
  constexpr Alt kRefused{kSame, false};
  Step x = figure("22", 10, CtrlOnly, kRefused, kKeep, {22, 10, "Enter a value for the X Axis from -1200 to +1200 ==>"});
  x.forward = "\"3\" Enter";
  Step y = figure("22", 12, CtrlOnly, kRefused, kKeep, {22, 10, "  Enter a value for the Y Axis from -900 to +900 ==>"});
  y.forward = "\"4\" Enter";
  Lesson l{"right triangles lesson", std::string(kToMenu) + " f", 1, 0,
           {page(screen::S66, CtrlOnly, kAltIgnored, kFlush), x, y,
            figure("23", 16, CtrlOnly, kAltIgnored, kFlush, {23, 16, "Press any key to continue or <CTRL> key for Menu"})}};
  // After the result of a problem in quadrant I, the next problem's X question.
  l.after_last = [](testing_support::Run& r) {
    return in_graphics_mode(r) && r.text_at(22, 10, 52) == "Enter a value for the X Axis from -1200 to +1200 ==>";
  };
  walk(l);
}

}  // namespace
