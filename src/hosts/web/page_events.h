// The page's input events as the page hands them over: one number each, so
// that a wait costs no allocation on either side. The bit layout is
// defined here alone, the page's key codes in hosts/physical_keys.h; the
// wasm module hands both to the page at start (page_layout_json), so the
// page copies nothing by hand.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/keyboard.h"

namespace hosts {

// The start gesture's answer: bits for how the course starts.
constexpr int kStartSilent = 1;        // as /S: pauses instead of the title music
constexpr int kStartVirtualClock = 2;  // time passes at once unless a key is wanted (tests)
constexpr int kStartScript = 4;        // a key script drives the run (tests)
constexpr int kStartPages = 8;         // every text page shown, for a teacher, and no course run

struct PageEvent {
  enum Kind { None, Key, Chord, ReleaseAll } kind = None;
  machine::PcKey key = machine::PcKey::None;
  bool down = false;
  // Key: the character the layout typed (0: the key's own, such as Enter's;
  // kNothingTyped: nothing, as a dead key) and whether Num Lock was on.
  char32_t typed = 0;
  bool num_lock = false;
  // Chord: the modifier held around `key` (a button's Ctrl or Alt).
  machine::PcKey modifier = machine::PcKey::None;
};

// A dead key types nothing; its accent comes with the next key.
constexpr char32_t kNothingTyped = 0xFFFD;

// One field of an event: `width` bits from bit `shift`. The page builds the
// number by multiplication (it has more than 32 bits).
struct EventField {
  std::string_view name;
  int shift;
  int width;
  constexpr std::uint64_t of(std::uint64_t raw) const { return (raw >> shift) & ((std::uint64_t{1} << width) - 1); }
};
inline constexpr EventField kEventKey{"key", 0, 10};          // scan code, 0x100 for the grey keys
inline constexpr EventField kEventModifier{"modifier", 10, 9};  // Chord
inline constexpr EventField kEventDown{"down", 19, 1};          // Key
inline constexpr EventField kEventKind{"kind", 20, 3};
inline constexpr EventField kEventNumLock{"numLock", 23, 1};    // Key
inline constexpr EventField kEventTyped{"typed", 24, 21};       // Key: the Unicode code point
inline constexpr EventField kEventFields[] = {kEventKey, kEventModifier, kEventDown, kEventKind, kEventNumLock, kEventTyped};

constexpr PageEvent decode_page_event(std::uint64_t raw) {
  PageEvent e;
  const auto kind = static_cast<int>(kEventKind.of(raw));
  if (kind < PageEvent::Key || kind > PageEvent::ReleaseAll) return e;
  e.kind = static_cast<PageEvent::Kind>(kind);
  e.key = static_cast<machine::PcKey>(kEventKey.of(raw));
  e.modifier = static_cast<machine::PcKey>(kEventModifier.of(raw));
  e.down = kEventDown.of(raw) != 0;
  e.num_lock = kEventNumLock.of(raw) != 0;
  e.typed = static_cast<char32_t>(kEventTyped.of(raw));
  return e;
}

}  // namespace hosts
