#include <gtest/gtest.h>

#include <ostream>

#include "screen/screen_images.h"
#include "session.h"

using namespace testing_support;

namespace {

double seconds_now(Run& r) { return static_cast<double>(r.session->host.now()) / machine::kPitHz; }

int music_notes(Run& r) {
  int n = 0;
  for (const auto& s : r.sounds()) n += s.kind == machine::SoundKind::Music && s.freq_hz > 0;
  return n;
}

TEST(StartUp, TheSilentSwitchInEitherCaseAndInsideAnotherWord) {
  for (std::vector<std::string> args : {std::vector<std::string>{"/S"}, {"/s"}, {"x", "ab/sc"}, {"  /s"}}) {
    auto r = run_course("");
    auto silent = run_course("", args);
    EXPECT_TRUE(showing(silent, screen::S04));
    EXPECT_NEAR(seconds_now(silent), 8.0, 0.01) << args.back();  // 3 + 3 + 2 seconds of silence
    EXPECT_EQ(music_notes(silent), 0);
    EXPECT_EQ(music_notes(r), 12 + 9 + 18);
  }
  auto plain = run_course("", {"/X", "s"});
  EXPECT_EQ(music_notes(plain), 12 + 9 + 18);
}

TEST(StartUp, AKeyShortensTheSilentPausesOnly) {
  auto silent = run_course("a", {"/S"});
  EXPECT_NEAR(seconds_now(silent), 5.0, 0.01);  // the first pause ended at once
  EXPECT_TRUE(showing(silent, screen::S04));

  auto music = run_course("");
  auto keyed = run_course("wait:20 a wait:20 b wait:20 c");  // typed while the music plays
  EXPECT_EQ(seconds_now(music), seconds_now(keyed));  // keys during the jingles do not shorten them
  EXPECT_TRUE(showing(keyed, screen::S04));
  EXPECT_EQ(keyed.pc().keys_buffered(), 3u);  // they stay typed ahead
}

TEST(StartUp, TheJinglesLastTheirLengthAndHoldTheTitles) {
  auto r = run_course("");
  double total = 0;
  for (const auto& s : r.sounds())
    if (s.kind == machine::SoundKind::Music) total += static_cast<double>(s.length) / machine::kPitHz;
  EXPECT_NEAR(total, 3.083 + 2.533 + 4.786, 0.02);
  // Each title stays up until its jingle has nearly ended (at most a tick left).
  EXPECT_NEAR(seconds_now(r), total, 3 * 0.055 + 0.001);
  EXPECT_GE(seconds_now(r), total - 3 * 0.055);
}

TEST(StartUp, JingleTwoPlaysInOctaveThreeAndJingleThreeHasItsSharps) {
  auto r = run_course("");
  std::vector<double> notes;
  for (const auto& s : r.sounds())
    if (s.kind == machine::SoundKind::Music && s.freq_hz > 0) notes.push_back(s.freq_hz);
  // Octave 3 begins at middle C. Jingle 1 has 12 notes and ends in octave 3
  // with A sharp; jingle 2 starts there with F.
  ASSERT_EQ(notes.size(), 39u);
  EXPECT_NEAR(notes[0], 277.18, 0.05);  // C sharp above middle C
  EXPECT_NEAR(notes[11], 466.16, 0.05);
  EXPECT_NEAR(notes[12], 349.23, 0.05);
  // Jingle 3 (from note 21): A sharp, G sharp, F sharp, F ...
  EXPECT_NEAR(notes[21], 466.16, 0.05);
  EXPECT_NEAR(notes[22], 415.30, 0.05);  // "G +" is G sharp
  EXPECT_NEAR(notes[23], 369.99, 0.05);  // "F +" is F sharp
  EXPECT_NEAR(notes[24], 349.23, 0.05);
}

TEST(StartUp, WelcomePagesMoveOnWithAnyKeyIncludingCtrlAndAlt) {
  auto r = run_course("Ctrl Alt", {"/S"});
  EXPECT_TRUE(showing(r, screen::S04));  // the two keys went to the silent pauses
  auto w = run_course("Enter Enter Enter Ctrl", {"/S"});
  EXPECT_TRUE(showing(w, screen::S05));
  auto w2 = run_course("Enter Enter Enter Ctrl Alt", {"/S"});
  EXPECT_TRUE(showing(w2, screen::S07));
}

struct IntroCase {
  const char* keys;  // after the welcome pages
  const screen::ScreenImage* expected;
};

void PrintTo(const IntroCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class Introduction : public ::testing::TestWithParam<IntroCase> {};

TEST_P(Introduction, NavigatesAsTheKeysSay) {
  auto r = run_course(std::string("Enter Enter Enter Enter Enter ") + GetParam().keys, {"/S"});
  EXPECT_TRUE(showing(r, *GetParam().expected)) << GetParam().keys << "\n" << r.screen();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Introduction,
    ::testing::Values(IntroCase{"", &screen::S07}, IntroCase{"x", &screen::S08},
                      IntroCase{"x x x x", &screen::S11}, IntroCase{"x x x x x", &screen::S06},
                      IntroCase{"Alt+x", &screen::S06},          // Alt on the first page: the menu
                      IntroCase{"x Alt+x", &screen::S07},        // elsewhere: the page before
                      IntroCase{"x x x x Alt+x Alt+x", &screen::S09},
                      IntroCase{"x x Ctrl+x", &screen::S06},     // Ctrl anywhere: the menu
                      IntroCase{"x x x Ctrl+Alt+x", &screen::S06},  // Ctrl is tested first
                      IntroCase{"x x x x Ctrl", &screen::S06}));

TEST(StartUp, RefusedAdaptersGetTheMessageAndTheClosingScreen) {
  using namespace machine;
  for (AdapterCode code : {kMda, kHercules, kCga, kEgaMono, kVgaMono, kMcgaMono, kMcgaColour, kEgaStandardColour}) {
    auto r = run_course("shot:message", {}, code);
    const std::string message_row = r.shots["message"].substr(12 * 81 - 81 + 21, 35);
    EXPECT_EQ(message_row, "SORRY! YOU NEED A COLOR EGA OR VGA!") << code;
    EXPECT_NEAR(seconds_now(r), 4.0, 0.2) << code;  // the 4-second pause (a CGA also waits for retraces)
    auto closing = run_course("x", {}, code);
    EXPECT_TRUE(showing(closing, screen::S79)) << code;
    auto ended = run_course("x wait:5 y", {}, code);  // a CGA takes a few ticks to draw the page
    EXPECT_EQ(ended.exit_code(), 0);
    EXPECT_EQ(ended.pc().mode(), machine::VideoMode::Text80x25);
    EXPECT_TRUE(ended.session->host.script_used_up());
    EXPECT_EQ(ended.row(1), std::string(80, ' ')) << code;  // the screen is cleared at the end
  }
  for (AdapterCode code : {kEgaColour, kVgaColour, kVgaMonoInColour}) {
    auto r = run_course("", {"/S"}, code);
    EXPECT_TRUE(showing(r, screen::S04)) << code;
  }
}

TEST(StartUp, RefusalOnAMonochromeAdapterUsesItsTextMemory) {
  auto r = run_course("shot:m", {}, machine::kMda);
  EXPECT_EQ(r.shots["m"].substr(11 * 81 + 21, 35), "SORRY! YOU NEED A COLOR EGA OR VGA!");
  EXPECT_EQ(r.pc().text_page(false)[0].ch, ' ');  // nothing went to the colour memory
  EXPECT_NE(r.pc().text_page(true)[0].ch, ' ');
  auto closing = run_course("x", {}, machine::kMda);
  EXPECT_TRUE(showing(closing, screen::S79));  // shown from the monochrome memory
}

}  // namespace
