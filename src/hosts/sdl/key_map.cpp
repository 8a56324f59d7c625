#include "hosts/sdl/key_map.h"

#include "hosts/physical_keys.h"

namespace hosts {

// SDL numbers its scancodes by the keys' USB HID usages.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_1 == 0x1E && SDL_SCANCODE_RETURN == 0x28 &&
              SDL_SCANCODE_F1 == 0x3A && SDL_SCANCODE_KP_PERIOD == 0x63 && SDL_SCANCODE_NONUSBACKSLASH == 0x64 &&
              SDL_SCANCODE_LCTRL == 0xE0 && SDL_SCANCODE_RALT == 0xE6);

machine::PcKey pc_key_for(SDL_Scancode code) { return pc_key_at_usb_usage(static_cast<unsigned>(code)); }

}  // namespace hosts
