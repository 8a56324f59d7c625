// Runs the circle practice alone on the circle lesson's page, with a key
// script, and reads back what it left: screen text, snapshots taken by
// "shot:NAME" tokens, pixels and the cues and tones it sounded.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "session.h"

namespace practice_testing {

struct PracticeRun : testing_support::Run {
  bool returned = false;  // circle_practice came back (Ctrl)
  // The sounds in order: "C" a page-turn cue, "6" tone sequence 6, "?" anything else.
  std::string cues() const;
};

// Runs circle_practice until it returns or the script is used up at a wait.
PracticeRun run_practice(const std::string& script);
// Runs quadrantal_angle_notice alone on the lesson's page.
PracticeRun run_notice(const std::string& script);

// A script for one round's entries: angle, side key, length; the waits let
// each entry arrive at its own prompt.
std::string entries(const std::string& angle, const std::string& side, const std::string& length);

// Whether a screen text shows `text` (UTF-8) from row r, column c on, cell
// for cell; on failure the message gives what it shows instead.
::testing::AssertionResult text_shows(const std::string& screen, int r, int c, const std::string& text);
// The same for the screen as it is now, and as it was at "shot:NAME".
::testing::AssertionResult shows(testing_support::Run& run, int r, int c, const std::string& text);
::testing::AssertionResult shot_shows(const testing_support::Run& run, const std::string& shot, int r, int c,
                                      const std::string& text);

}  // namespace practice_testing
