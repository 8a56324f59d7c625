/*
 * Plays whole runs under "/S" and judges the main menu, the help pages and the about page by the
 * screen and sounds they leave. A run stops when its script is used up at a key wait, so the page
 * then showing is the answer to the last key. The menu helper puts the keys that reach the menu in
 * front of each test's own. The last test makes thousands of trips from the menu and back to see
 * that neither stack nor heap grows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <malloc.h>

#include "screen/screen_images.h"
#include "session.h"
#include "shell/program.h"

using namespace testing_support;

namespace {

std::string menu(const std::string& keys) { return std::string(kToMenu) + " " + keys; }

// Tone sequence 6 in the form sound_words gives: four notes of one tick each.
const char* const kRefused = "659/1 523/1 659/1 523/1";

// Shared by two suites; HelpPages leaves sequences empty because its test does not compare them.
struct MenuCase {
  const char* keys;
  const screen::ScreenImage* expected;
  const char* sequences;  // the tone sequences played after the menu appeared
};

// GoogleTest finds this by argument type, so it must stay in MenuCase's namespace. Without it a
// case would print as raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class MainMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainMenu, AnswersEachKey) {
  auto r = run_course(menu(GetParam().keys), {"/S"});
  EXPECT_TRUE(showing(r, *GetParam().expected)) << GetParam().keys << "\n" << r.screen();
  // This covers the whole run, which works because the way to the menu plays no tone sequence, as
  // the case with no keys shows.
  EXPECT_EQ(sound_words(r, machine::SoundKind::Seq), GetParam().sequences) << GetParam().keys;
}

// In "j 1 q" two refusals play four notes each, making eight, and the menu still takes the "q"
// after them.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenu,
    ::testing::Values(MenuCase{"", &screen::S06, ""}, MenuCase{"q", &screen::S79, ""},
                      MenuCase{"Q", &screen::S79, ""}, MenuCase{"a", &screen::S41, ""},
                      MenuCase{"A", &screen::S41, ""}, MenuCase{"c", &screen::S17, ""},
                      MenuCase{"h", &screen::S12, ""}, MenuCase{"i", &screen::S80, ""},
                      MenuCase{"Ctrl", &screen::S06, kRefused},  // nothing typed: refused
                      MenuCase{"F1", &screen::S06, kRefused}, MenuCase{"Up", &screen::S06, kRefused},
                      MenuCase{"z", &screen::S06, kRefused}, MenuCase{"Alt+a", &screen::S06, kRefused},
                      MenuCase{"Ctrl+a", &screen::S06, kRefused},
                      MenuCase{"j 1 q", &screen::S79, "659/1 523/1 659/1 523/1 659/1 523/1 659/1 523/1"}));

TEST(MainMenu, AcceptedChoicesClickAndRefusedOnesDoNot) {
  auto r = run_course(menu("x a"), {"/S"});
  // One click is 250 Hz for two ticks, then 200 Hz for one. The refused "x" plays sounds of the
  // Seq kind, so it leaves no trace here.
  EXPECT_EQ(sound_words(r, machine::SoundKind::Tone), "250/2 200/1");
  auto none = run_course(menu("x"), {"/S"});
  EXPECT_EQ(sound_words(none, machine::SoundKind::Tone), "");
}

TEST(MainMenu, KeysTypedAheadAreNotTakenAsTheChoice) {
  // The last introduction page is left with "q"; it stays in the buffer
  // until the menu empties it.
  auto r = run_course("Enter Enter Enter Enter Enter Enter Enter Enter Enter q", {"/S"});
  EXPECT_TRUE(showing(r, screen::S06));
  EXPECT_EQ(r.pc().keys_buffered(), 0u);
  // Fifty keys typed at once do no harm either.
  std::string many = menu("");
  for (int i = 0; i < 50; ++i) many += " hold:Shift 7 release:Shift";
  // After the flood the menu must still take "q", and "x" must then leave the closing screen.
  auto flood = run_course(many + " q x", {"/S"});
  EXPECT_EQ(flood.exit_code(), 0);
}

TEST(MainMenu, QuitShowsTheClosingScreenThenEnds) {
  auto r = run_course(menu("q Alt"), {"/S"});
  EXPECT_EQ(r.exit_code(), 0);
  EXPECT_EQ(r.pc().mode(), machine::VideoMode::Text80x25);
  EXPECT_EQ(r.row(1), std::string(80, ' '));
}

class HelpPages : public ::testing::TestWithParam<MenuCase> {};

TEST_P(HelpPages, FollowTheirTestOrders) {
  auto r = run_course(menu(std::string("h ") + GetParam().keys), {"/S"});
  EXPECT_TRUE(showing(r, *GetParam().expected)) << GetParam().keys << "\n" << r.screen();
}

// "h" opens S12, and pages 2 to 5 are S13 to S16. Three "x" reach page 4, where Ctrl+x goes on to
// S16 and Ctrl+Alt+x goes back to S14.
INSTANTIATE_TEST_SUITE_P(
    Keys, HelpPages,
    ::testing::Values(MenuCase{"x", &screen::S13, ""}, MenuCase{"x x x x", &screen::S16, ""},
                      MenuCase{"x x x x x", &screen::S06, ""},      // after the last page: the menu
                      MenuCase{"Alt+x", &screen::S06, ""},          // Alt on the first page: the menu
                      MenuCase{"x Alt+x", &screen::S12, ""},        // Alt on page 2: page 1 again
                      MenuCase{"x x Ctrl+x", &screen::S06, ""},     // Ctrl on page 3: the menu
                      MenuCase{"x x x Ctrl+x", &screen::S16, ""},   // page 4 tests Alt only
                      MenuCase{"x x x x Ctrl+x", &screen::S06, ""}, // page 5 forward is the menu
                      MenuCase{"x Ctrl+Alt+x", &screen::S06, ""},   // Ctrl first on page 2
                      MenuCase{"x x x Ctrl+Alt+x", &screen::S14, ""}));  // page 4: Alt backs up

TEST(About, AnyKeyReturnsToTheMenu) {
  for (const char* key : {"x", "Alt", "Ctrl", "Alt+x", "F10"}) {
    auto r = run_course(menu(std::string("i ") + key), {"/S"});
    EXPECT_TRUE(showing(r, screen::S06)) << key;
  }
}

TEST(MainMenu, LeavingAnActivityNeverDeepensTheStack) {
  constexpr int kTrips = 10000;
  std::string keys = menu("");
  for (int i = 0; i < kTrips; ++i) {
    keys += " h Ctrl+x";
    // The baseline is taken after 101 trips, so that memory taken once at the start does not count
    // as growth.
    if (i == 100) keys += " shot:early";
  }
  keys += " shot:late";
  std::size_t early = 0, late = 0;
  auto r = run_course_with(keys, {"/S"}, [&](hosts::HeadlessSession& s) {
    // A growing list of sounds would itself look like a leak.
    s.host.keep_sounds = false;
    s.host.on_shot = [&](const machine::Machine&, const std::string& name) {
      (name == "early" ? early : late) = mallinfo2().uordblks;
    };
  });
  const auto& visits = shell::menu_visits();
  // One arrival from the introduction and one return from each trip make 10,001 visits.
  EXPECT_GE(visits.count, static_cast<std::uint64_t>(kTrips + 1));
  // If a page went back by calling the menu again, each visit would lie deeper in the stack and
  // the two frames would differ.
  EXPECT_EQ(visits.lowest_frame, visits.highest_frame);
  EXPECT_TRUE(showing(r, screen::S06));
#if !defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer replaces the allocator that mallinfo2 reports on. Between the shots lie 9,899
  // trips, so even one byte lost on each would pass the 4,096 allowed.
  EXPECT_LE(late, early + 4096) << "heap in use grew from " << early << " to " << late;
#endif
}

}  // namespace
