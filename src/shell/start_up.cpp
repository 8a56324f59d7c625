#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "bios/adapter.h"
#include "bios/machine_access.h"
#include "bios/timing.h"
#include "screen/show_screen.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/program.h"
#include "shell/program_state.h"
#include "shell/step_table.h"
#include "sound/sound.h"
#include "words/start_up.h"

namespace shell {
namespace {

constexpr std::uint8_t kWhiteOnBlue = 0x1F;

// The command line as one string, leading blanks removed, letters folded to
// upper case: "/S" anywhere in it, even inside another word, is the switch.
bool has_silent_switch(const std::vector<std::string>& args) {
  std::string line;
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? " " : "") + args[i];
  line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return line.find("/S") != std::string::npos;
}

bool adapter_accepted(bios::AdapterCode code) {
  return code == machine::kEgaColour || code == machine::kVgaColour || code == machine::kVgaMonoInColour;
}

// Plain text output in text mode, on the page the display shows: codes of
// the screen's character set.
void print_text(int row, int column, std::string_view text, std::uint8_t attr) {
  machine::Machine& m = bios::pc();
  auto& page = m.text_page(m.mono_display());
  for (std::size_t k = 0; k < text.size() && column - 1 + static_cast<int>(k) < machine::kTextCols; ++k)
    page[(row - 1) * machine::kTextCols + column - 1 + static_cast<int>(k)] =
        machine::Cell{static_cast<std::uint8_t>(text[k]), attr};
  m.set_cursor(row, 0);  // the line is ended
}

void clear_text(std::uint8_t attr) {
  machine::Machine& m = bios::pc();
  m.text_page(m.mono_display()).fill(machine::Cell{' ', attr});
  m.touch();
}

[[noreturn]] void refuse_adapter() {
  bios::pc().set_mode(machine::VideoMode::Text80x25);
  clear_text(kWhiteOnBlue);
  const screen::Words& sorry = words::start_up::needs_colour_display;
  print_text(sorry.row, sorry.column, screen::screen_codes(sorry.line()), kWhiteOnBlue);
  bios::pause_seconds(4);
  closing_sequence();
}

// A title screen, then its jingle, or under "/S" a pause a key can shorten.
void title(const screen::ScreenImage& page, int jingle, double silent_seconds) {
  screen::show_screen(page, 0);
  if (state().silent_mode)
    bios::pause_seconds(silent_seconds);
  else
    sound::play_jingle(jingle);
}

// The introduction's pages: Ctrl leads to the menu; Alt on the first
// page too, elsewhere back a page.
void introduction() {
  using enum TestOrder;
  using enum AltAction;
  static const std::array<Step, 5> kIntroduction = {{
      {&screen::S07, CtrlFirst, Menu, kNoFlush},
      {&screen::S08, CtrlFirst, Back, kNoFlush},
      {&screen::S09, CtrlFirst, Back, kNoFlush},
      {&screen::S10, CtrlFirst, Back, kNoFlush},
      {&screen::S11, CtrlFirst, Back, kNoFlush},
  }};
  run_steps(kIntroduction);
}

}  // namespace

void start_up(const std::vector<std::string>& args) {
  state().silent_mode = has_silent_switch(args);
  reset_program_state();
  machine::Machine& m = bios::pc();
  m.set_mode(machine::VideoMode::Text80x25);
  m.set_cursor_visible(false);
  if (!adapter_accepted(bios::detect_adapter())) refuse_adapter();
  title(screen::S01, 1, 3);
  title(screen::S02, 2, 3);
  title(screen::S03, 3, 2);
  screen::show_screen(screen::S04, 0);
  wait_for_key_press();
  screen::show_screen(screen::S05, 0);
  wait_for_key_press();
  introduction();
}

}  // namespace shell
