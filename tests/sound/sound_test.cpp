#include <gtest/gtest.h>

#include "session.h"
#include "shell/program_state.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "test_machine.h"

using testing_support::TestMachine;

namespace {

// Runs `play` on a fresh machine and returns what the speaker was given.
std::vector<machine::Sound> sounds_of(const std::function<void()>& play, machine::Cycles start = 0) {
  TestMachine m;
  m.host.t = start;
  play();
  return m.pc.drain_sounds();
}

TEST(ToneSequences, TheTableHoldsTenSequencesBehindTheirMarkers) {
  int markers = 0;
  for (std::size_t i = 0; i < sound::tone_sequences.size(); i += 2 + 2 * sound::tone_sequences[i + 1]) {
    EXPECT_EQ(sound::tone_sequences[i], -(++markers));
  }
  EXPECT_EQ(markers, 10);
}

TEST(ToneSequences, SequenceSixAlignsToATickThenPlaysItsFourNotes) {
  TestMachine m;
  m.host.t = 1000;  // part way into a tick
  sound::play_tone_sequence(6);
  const auto s = m.pc.drain_sounds();
  ASSERT_EQ(s.size(), 4u);
  const double freqs[] = {659, 523, 659, 523};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s[i].freq_hz, freqs[i]);
    EXPECT_EQ(s[i].start, (i + 1) * machine::kCyclesPerTick);  // whole ticks, joined without a gap
    EXPECT_EQ(s[i].length, machine::kCyclesPerTick);
    EXPECT_EQ(s[i].kind, machine::SoundKind::Seq);
  }
  EXPECT_EQ(s[0].divisor, 1190000 / 659);
  EXPECT_EQ(m.host.t, 5 * machine::kCyclesPerTick);  // the caller waited for the whole sequence
}

TEST(ToneSequences, NumbersOutsideOneToTenPlayNothing) {
  for (int n : {0, 11, -1, 32767, -32768}) {
    TestMachine m;
    m.host.t = 5;
    sound::play_tone_sequence(n);
    EXPECT_TRUE(m.pc.drain_sounds().empty()) << n;
    EXPECT_EQ(m.host.t, machine::kCyclesPerTick) << n;  // the alignment still happens
  }
}

TEST(ToneSequences, Divisors) {
  EXPECT_EQ(sound::tone_sequence_divisor(100), 11900);
  EXPECT_EQ(sound::tone_sequence_divisor(6400), 185);
  const auto nine = sounds_of([] { sound::play_tone_sequence(9); });
  ASSERT_EQ(nine.size(), 6u);
  EXPECT_EQ(nine.back().divisor, 185);
}

// The divisor fits the timer's 16 bits at both ends, and 0 Hz is silence.
TEST(Sound, DivisorsStayWithinTheTimersRange) {
  struct Case {
    double hz;
    std::uint16_t timer, sequence;
  };
  const Case cases[] = {
      {0, 0, 0},          {-5, 0, 0},        {10, 65535, 65535}, {16.35, 65535, 65535},
      {19, 62799, 62631}, {800, 1491, 1487}, {2e6, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sound::timer_divisor(c.hz), c.timer) << c.hz << " Hz";
    EXPECT_EQ(sound::tone_sequence_divisor(static_cast<int>(c.hz)), c.sequence) << c.hz << " Hz";
  }
}

TEST(Cues, TheClickHoldsItsCallerAboutATickAndPlaysOnInTheQueue) {
  TestMachine m;
  sound::click_cue();
  const auto s = m.pc.drain_sounds();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].freq_hz, 250);
  EXPECT_EQ(s[0].length, 2 * machine::kCyclesPerTick);
  EXPECT_EQ(s[1].freq_hz, 200);
  EXPECT_EQ(s[1].start, 2 * machine::kCyclesPerTick);  // right after the first, no overlap
  EXPECT_EQ(s[1].length, machine::kCyclesPerTick);
  EXPECT_EQ(m.host.t, machine::kCyclesPerTick);  // at most a tick of the first tone was left

  const auto turn = sounds_of([] { sound::page_turn_cue(); });
  ASSERT_EQ(turn.size(), 2u);
  EXPECT_EQ(turn[0].freq_hz, 100);
  EXPECT_EQ(turn[1].freq_hz, 75);
}

TEST(Music, TheFullLanguage) {
  struct Case {
    const char* macro;
    std::vector<double> freqs;    // sounding notes
    double seconds;               // total length
  };
  const Case cases[] = {
      {"O4 L4 C", {523.25}, 0.5},
      {"T240 L8 C D E", {523.25, 587.33, 659.26}, 0.375},
      {"O3 C# D- E+ F", {277.18, 277.18, 349.23, 349.23}, 2.0},
      {"L4 C. C8..", {523.25, 523.25}, 0.75 + 0.25 * 2.25},
      {"N37 N0 N1", {261.63, 32.70}, 1.5},
      {"L2 P4 P8. C", {523.25}, 0.5 + 0.375 + 1.0},
      {"c  +  > c <<c", {554.37, 1046.5, 261.63}, 1.5},
      {"O9 L99 T999 Q? C", {523.25}, 0.5},  // out-of-range values and unknown commands are ignored
  };
  for (const auto& c : cases) {
    TestMachine m;
    shell::reset_program_state();
    sound::play_music(c.macro);
    const auto s = m.pc.drain_sounds();
    std::vector<double> got;
    double total = 0;
    for (const auto& x : s) {
      if (x.freq_hz > 0) got.push_back(x.freq_hz);
      total += static_cast<double>(x.length) / machine::kPitHz;
    }
    ASSERT_EQ(got.size(), c.freqs.size()) << c.macro;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.freqs[i], 0.05) << c.macro;
    EXPECT_NEAR(total, c.seconds, 0.001) << c.macro;
  }
}

TEST(Music, ArticulationAndBackgroundAndSettingsCarryOver) {
  TestMachine m;
  shell::reset_program_state();
  sound::play_music("MS L4 C");  // staccato: 3/4 sounding
  auto s = m.pc.drain_sounds();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(static_cast<double>(s[0].length) / machine::kPitHz, 0.375, 0.001);
  sound::play_music("C");  // the articulation is kept for the next string
  s = m.pc.drain_sounds();
  EXPECT_NEAR(static_cast<double>(s[0].length) / machine::kPitHz, 0.375, 0.001);
  sound::play_music("ML MB C C C");  // background: the program does not wait
  const auto before = m.host.t;
  sound::play_music("C C C");
  EXPECT_EQ(m.host.t, before);
  shell::reset_program_state();
  EXPECT_EQ(sound::music_settings().articulation, 7);
  EXPECT_TRUE(sound::music_settings().foreground);
  EXPECT_EQ(sound::music_settings().octave, 4);
}

TEST(Sound, TheSilentSwitchSilencesTheJinglesButNotTheCues) {
  auto r = testing_support::run_course(std::string(testing_support::kToMenu) + " z a", {"/S"});
  EXPECT_EQ(testing_support::sound_words(r, machine::SoundKind::Music), "");
  EXPECT_EQ(testing_support::sound_words(r, machine::SoundKind::Tone), "250/2 200/1");
  EXPECT_EQ(testing_support::sound_words(r, machine::SoundKind::Seq), "659/1 523/1 659/1 523/1");
}

// What the speaker plays is the timer's divisor, not the frequency asked
// for: each sound's divisor must give back its frequency. The timer runs at
// 1,193,182 Hz; the tone sequences divide 1,190,000 by the frequency, as
// integers.
TEST(Sound, EverySoundLoadsTheTimerWithTheDivisorOfItsFrequency) {
  struct Source {
    const char* what;
    std::function<void()> play;
    bool sequence;
  };
  const Source sources[] = {
      {"click cue", [] { sound::click_cue(); }, false},
      {"page turn cue", [] { sound::page_turn_cue(); }, false},
      {"system bell", [] { sound::system_bell(); }, false},
      {"tone sequences 1 to 10", [] { for (int n = 1; n <= 10; ++n) sound::play_tone_sequence(n); }, true},
      {"jingles 1 to 3", [] {
         shell::reset_program_state();
         for (int n = 1; n <= 3; ++n) sound::play_jingle(n);
       }, false},
      {"music in every octave", [] {
         shell::reset_program_state();
         sound::play_music("L64 O1 C O2 C O3 C O4 C O5 C O6 C B");
       }, false},
  };
  for (const Source& src : sources) {
    const auto sounds = sounds_of(src.play);
    int notes = 0;
    for (const auto& s : sounds) {
      if (s.freq_hz == 0) continue;  // a rest
      ++notes;
      if (src.sequence) {
        EXPECT_EQ(s.divisor, 1190000 / static_cast<int>(s.freq_hz)) << src.what << ", " << s.freq_hz << " Hz";
      } else {
        EXPECT_NEAR(s.divisor, 1193182 / s.freq_hz, 1.0) << src.what << ", " << s.freq_hz << " Hz";
      }
    }
    EXPECT_GT(notes, 0) << src.what;
  }
}

TEST(Sound, TheBellIsShortAndHoldsTheCallerWhileItSounds) {
  TestMachine m;
  m.host.t = 100;
  sound::system_bell();
  const auto s = m.pc.drain_sounds();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].kind, machine::SoundKind::Bell);
  EXPECT_EQ(s[0].start, 100u);
  EXPECT_EQ(s[0].length, 4 * machine::kCyclesPerTick);
  EXPECT_EQ(m.host.t, s[0].start + s[0].length);
}

// Tone sequence 6 right after the bell, from any point of a tick: it starts
// at the next tick boundary (at most one tick away), not behind the bell,
// and its caller comes back as its last note ends.
TEST(Sound, SequenceSixAfterTheBellStartsOnTheNextTick) {
  for (machine::Cycles at : {machine::Cycles{0}, machine::Cycles{1}, machine::kCyclesPerTick / 2,
                             machine::kCyclesPerTick - 1}) {
    TestMachine m;
    m.host.t = at;
    sound::system_bell();
    const machine::Cycles asked = m.host.t;
    sound::play_tone_sequence(6);
    const auto s = m.pc.drain_sounds();
    ASSERT_EQ(s.size(), 5u) << at;
    const machine::Cycles first = s[1].start;
    EXPECT_GT(first, asked) << at;
    EXPECT_LE(first - asked, machine::kCyclesPerTick) << at;
    EXPECT_EQ(first % machine::kCyclesPerTick, 0u) << at;
    EXPECT_EQ(s[4].start + s[4].length, m.host.t) << "the caller waited for the whole sequence, from " << at;
  }
}

// Alt on the geometry review's first page rings the bell; Ctrl then goes to
// the main menu, and a wrong letter there plays tone sequence 6. The signal
// has sounded to its end by the time the menu waits again.
TEST(Sound, TheSignalAfterTheBellSoundsWithItsPage) {
  auto r = testing_support::run_course(std::string(testing_support::kToMenu) + " b Alt Ctrl z", {"/S"});
  EXPECT_EQ(testing_support::sound_words(r, machine::SoundKind::Seq), "659/1 523/1 659/1 523/1");
  ASSERT_FALSE(r.sounds().empty());
  const machine::Sound& last = r.sounds().back();
  EXPECT_EQ(last.kind, machine::SoundKind::Seq);
  EXPECT_EQ(last.start + last.length, r.session->host.now());
}

}  // namespace
