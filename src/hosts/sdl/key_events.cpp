#include "hosts/sdl/key_events.h"

#include <SDL_keyboard.h>

#include "hosts/sdl/key_map.h"

namespace hosts {
namespace {

using machine::PcKey;

// Keys let go while another window had the keyboard would stay held.
bool release_modifiers(machine::Machine& pc) {
  bool any = false;
  for (PcKey k : {PcKey::LShift, PcKey::RShift, PcKey::LCtrl, PcKey::RCtrl, PcKey::LAlt, PcKey::RAlt}) {
    if (pc.held(k)) {
      pc.key_event(k, false);
      any = true;
    }
  }
  return any;
}

}  // namespace

void KeyEvents::take_num_lock(machine::Machine& pc) { pc.set_num_lock((SDL_GetModState() & KMOD_NUM) != 0); }

bool KeyEvents::deliver(machine::Machine& pc, const SDL_Event& ev) {
  if (ev.type == SDL_TEXTINPUT) return typed_.text(pc, ev.text.text);
  // A key waiting for its text types nothing when something else comes.
  const bool settled = typed_.settle(pc);
  switch (ev.type) {
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return release_modifiers(pc) || settled;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Num Lock may have been changed in another window.
          take_num_lock(pc);
          return settled;
        default: return settled;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const PcKey key = pc_key_for(ev.key.keysym.scancode);
      if (key == PcKey::None) return settled;
      // A held key repeats its press, as the PC's typematic does.
      if (ev.type == SDL_KEYDOWN) {
        typed_.key_down(pc, key, ev.key.keysym.sym);
      } else {
        pc.key_event(key, false);
      }
      return true;
    }
    default:
      return settled;
  }
}

}  // namespace hosts
