/*
 * Exercises the course through show_text_page, text_pages and run, on a simulated machine driven
 * by a scripted host. Showing a page must change both the mode and the cursor from how Machine
 * sets them, and refusing an id must change neither.
 */
#include "course/course.h"

#include <gtest/gtest.h>

#include "hosts/scripted_host.h"
#include "machine/display.h"
#include "session.h"

namespace {

// A machine as a lesson leaves it: on the graphics page, cursor shown.
struct Machine {
  hosts::ScriptedHost host{{}};
  // Constructed from host, so it has to be declared after it.
  machine::Machine pc{host};
  Machine() {
    pc.set_mode(machine::VideoMode::Graphics640x350);
    pc.set_cursor_visible(true);
  }
};

TEST(CourseDoor, ShowsATextPageOnTheTextScreenWithTheCursorHidden) {
  for (const char* id : {"S01", "S06", "S80"}) {
    Machine m;
    ASSERT_TRUE(course::show_text_page(m.pc, id)) << id;
    EXPECT_EQ(m.pc.mode(), machine::VideoMode::Text80x25) << id;
    EXPECT_FALSE(m.pc.cursor_visible()) << id;
    EXPECT_EQ(machine::screen_text(m.pc), testing_support::page_text(testing_support::page_by_id(id))) << id;
  }
}

TEST(CourseDoor, RefusesAnIdThatIsNoPageAndLeavesTheScreenAlone) {
  // Near misses: empty, one below and one above the range, lower case, too short and too long.
  for (const char* id : {"", "S00", "S81", "s06", "S6", "S066"}) {
    Machine m;
    EXPECT_FALSE(course::show_text_page(m.pc, id)) << id;
    EXPECT_EQ(m.pc.mode(), machine::VideoMode::Graphics640x350) << id;
    EXPECT_TRUE(m.pc.cursor_visible()) << id;
  }
}

TEST(CourseDoor, ListsEveryTextPageOnceInTheOrderOfItsId) {
  const auto pages = course::text_pages();
  ASSERT_EQ(pages.size(), 80u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Index 8 must give S09 and index 9 S10, so the ids run without gaps or repeats.
    EXPECT_EQ(pages[i].id, (i < 9 ? "S0" : "S") + std::to_string(i + 1));
    EXPECT_FALSE(pages[i].title.empty()) << pages[i].id;
  }
}

TEST(CourseDoor, ARunEndsAsTheHostEndsIt) {
  // The title music runs longer than the host lets the course go without
  // waiting for a key.
  hosts::ScriptedHost host({});
  host.key_wait_limit = machine::seconds(1);
  machine::Machine pc(host);
  const machine::RunEnded end = course::run(pc, {});
  EXPECT_EQ(end.exit_code, 3);
  // The text names 30 minutes although the limit set above is one second, so its wording does not
  // follow key_wait_limit.
  EXPECT_EQ(end.message, "the program ran 30 minutes without waiting for a key");
}

}  // namespace
