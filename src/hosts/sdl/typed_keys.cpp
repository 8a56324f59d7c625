/*
 * Holds back at most one key press, in waiting_, until its text or the next event settles which
 * character goes to the machine with it.
 */
#include "hosts/sdl/typed_keys.h"

#include "hosts/typed_characters.h"

namespace hosts {

using machine::LayoutKey;

void TypedKeys::key_down(machine::Machine& pc, machine::PcKey key, SDL_Keycode sym) {
  // A key still waiting goes first, so presses reach the PC in the order they were made.
  settle(pc);
  if (!machine::types_from_layout(key)) {
    pc.key_event(key, true);
    return;
  }
  // SDL gives the symbols of letters in lower case.
  const char letter = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char>(sym) : 0;
  if (pc.ctrl_held() || pc.alt_held()) {
    pc.key_event(key, true, LayoutKey{std::nullopt, letter});
    return;
  }
  waiting_ = Waiting{key, letter};
}

bool TypedKeys::text(machine::Machine& pc, std::string_view utf8) {
  if (!waiting_) return false;
  const Waiting k = *waiting_;
  // Emptied here so that a later settle() cannot press the same key again.
  waiting_.reset();
  const std::u32string chars = code_points_of(utf8);
  if (chars.empty()) pc.key_event(k.key, true, LayoutKey{std::nullopt, k.letter});
  // Two characters make two presses of the one key, with no release between.
  for (char32_t c : chars) pc.key_event(k.key, true, LayoutKey{pc_character_for(c), k.letter});
  return true;
}

bool TypedKeys::settle(machine::Machine& pc) {
  if (!waiting_) return false;
  pc.key_event(waiting_->key, true, LayoutKey{std::nullopt, waiting_->letter});
  waiting_.reset();
  return true;
}

}  // namespace hosts
