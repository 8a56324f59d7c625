#include "hosts/sdl/key_events.h"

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

bool deliver_key_event(machine::Machine& pc, const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_WINDOWEVENT:
      return ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && release_modifiers(pc);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const PcKey key = pc_key_for(ev.key.keysym.scancode);
      if (key == PcKey::None) return false;
      // A held key repeats its press, as the PC's typematic does.
      pc.key_event(key, ev.type == SDL_KEYDOWN);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace hosts
