// A headless run of the course inside the test process: type a script, then
// read back the screen, the text memory, the pixels and the sounds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_run.h"
#include "machine/display.h"
#include "screen/screen_images.h"

namespace testing_support {

struct Run {
  std::unique_ptr<hosts::HeadlessSession> session;

  machine::Machine& pc() { return session->pc; }
  int exit_code() const { return session->exit_code; }
  const std::vector<machine::Sound>& sounds() const { return session->host.sounds(); }
  std::string screen() { return machine::screen_text(session->pc); }
  // Row 1-25 of the screen as UTF-8 text.
  std::string row(int r);
  // The text of `len` cells from row r, column c (1-based).
  std::string text_at(int r, int c, int len);
  // The screen text at each "shot:NAME" token of the script.
  std::map<std::string, std::string> shots;
  machine::Cell cell(int r, int c) { return session->pc.shown_text()[(r - 1) * 80 + c - 1]; }
};

// A page's text as the screen dump shows it; the page by its id ("S41").
std::string page_text(const screen::ScreenImage& page);
const screen::ScreenImage& page_by_id(const std::string& id);
// The page an edition ("en", "es", "fr", "de") shows for an id, as the
// screen dump of a run in that edition shows it.
std::string edition_page_text(const std::string& edition, const std::string& id);

// Whether the text screen shows exactly the page.
bool showing(Run& run, const screen::ScreenImage& page);

// Runs the course with the script and the program's words until the script
// is used up at a key wait (or the program ends).
Run run_course(const std::string& script, std::vector<std::string> args = {}, machine::AdapterCode adapter = machine::kVgaColour);

// The same in an edition ("en", "es", "fr", "de").
Run run_course_in(const std::string& edition, const std::string& script, std::vector<std::string> args = {"/S"});

// The same with a hook that can adjust the session before it runs.
Run run_course_with(const std::string& script, std::vector<std::string> args,
                    const std::function<void(hosts::HeadlessSession&)>& prepare);

// Sounds of one kind as "FREQ/TICKS" words, e.g. "659/1 523/1".
std::string sound_words(const Run& run, machine::SoundKind kind);

// The text of `len` cells from row r, column c (1-based) of a screen read
// back as UTF-8 text (a shot, a dump).
std::string text_in(const std::string& screen, int r, int c, int len);

// How many times tone sequence 6 (659, 523, 659, 523 Hz) sounded, and the
// system bell.
int tone_sequence_6_count(const std::vector<machine::Sound>& sounds);
int bells(const std::vector<machine::Sound>& sounds);

// Back at the main menu: the text screen shows the menu page.
bool at_main_menu(Run& r);

// How many pixels of the outline of the box (x1,y1)-(x2,y2) do not hold the
// colour index: 0 while an outline of that colour stands there whole.
int outline_pixels_not(const machine::Machine& pc, int x1, int y1, int x2, int y2, int colour);

// Keys that bring the course from its start to the main menu under "/S".
extern const char* const kToMenu;

}  // namespace testing_support
