#include <array>
#include <cctype>
#include <string>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "screen/show_screen.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/program.h"
#include "shell/program_state.h"
#include "shell/step_table.h"
#include "sound/sound.h"

namespace shell {
namespace {

MenuVisits g_visits;

void note_menu_visit() {
  int here = 0;
  const auto frame = reinterpret_cast<std::uintptr_t>(&here);
  if (g_visits.count == 0 || frame < g_visits.lowest_frame) g_visits.lowest_frame = frame;
  if (g_visits.count == 0 || frame > g_visits.highest_frame) g_visits.highest_frame = frame;
  ++g_visits.count;
}

// One key from the buffer, without waiting: its character, an extended key
// as 0 and its scan code, or nothing when the press typed no character.
std::string take_key() {
  const auto key = bios::pc().read_key();
  if (!key) return {};
  if (key->ch == 0) return std::string{'\0', static_cast<char>(key->scan)};
  return std::string(1, static_cast<char>(key->ch));
}

[[noreturn]] void about() {
  screen::show_screen(screen::S80, 0);
  wait_for_key_press();
  return_to_main_menu();
}

// The menu's own choices beside the lessons'.
constexpr MenuLesson kShellChoices[] = {{'H', help_sequence}, {'I', about}, {'Q', closing_sequence}};

// The routine a menu letter starts: one of the menu's own, or a lesson's;
// none for any other key.
using Activity = void (*)();
Activity activity_for(char choice, std::span<const MenuLesson> lessons) {
  for (const MenuLesson& own : kShellChoices)
    if (own.choice == choice) return own.run;
  for (const MenuLesson& lesson : lessons)
    if (lesson.choice == choice) return lesson.run;
  return nullptr;
}

}  // namespace

const MenuVisits& menu_visits() { return g_visits; }
void forget_menu_visits() { g_visits = MenuVisits{}; }

void main_menu(std::span<const MenuLesson> lessons) {
  note_menu_visit();
  while (true) {
    bios::flush_keyboard();
    bios::pc().set_cursor_visible(false);
    screen::show_screen(screen::S06, 0);
    wait_for_key_press();
    std::string key = take_key();
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const auto activity = key.size() == 1 ? activity_for(key[0], lessons) : nullptr) {
      reset_program_state();
      sound::click_cue();
      activity();  // never returns: it ends through one of the exits
    }
    sound::play_tone_sequence(6);
  }
}

void help_sequence() {
  using enum TestOrder;
  using enum AltAction;
  static const std::array<Step, 5> kHelp = {{
      {&screen::S12, CtrlFirst, Menu, false},
      {&screen::S13, CtrlFirst, Back, false},
      {&screen::S14, CtrlFirst, Back, false},
      {&screen::S15, AltOnly, Back, false},
      {&screen::S16, AltOnly, Back, false},
  }};
  run_steps(kHelp);
  return_to_main_menu();
}

}  // namespace shell
