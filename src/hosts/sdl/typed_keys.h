// A key of the window's keyboard and the text it types, paired into one PC
// key press: the scan code from the key's place, the character from the
// user's layout (composed from dead keys where the layout does that).
#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string_view>

#include "machine/machine.h"

namespace hosts {

// SDL sends the text a key types in an event right behind the key's own;
// a key that types no text gets none.
class TypedKeys {
 public:
  // A key went down; `sym` is the layout's key symbol, which names the
  // letter the key is marked with. A key of the main block waits for its
  // text, unless Ctrl or Alt is held (those go by the letter alone).
  void key_down(machine::Machine& pc, machine::PcKey key, SDL_Keycode sym);
  // The text of a text event, in UTF-8; several characters (a dead key its
  // next key does not combine with) are typed one after another. Text no
  // key waits for is dropped: the key has reached the PC already. True
  // when a key reached the PC.
  bool text(machine::Machine& pc, std::string_view utf8);
  // Any other event, or no more events: a waiting key typed nothing, as a
  // dead key does. True when a key reached the PC.
  bool settle(machine::Machine& pc);

 private:
  struct Waiting {
    machine::PcKey key;
    char letter;
  };
  std::optional<Waiting> waiting_;
};

}  // namespace hosts
