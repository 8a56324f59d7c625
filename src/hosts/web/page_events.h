// The page's input events as page.js hands them over: one number each, so
// that a wait costs no allocation on either side. page.js builds them with
// the same bit layout.
#pragma once

#include <cstdint>

#include "machine/keyboard.h"

namespace hosts {

// The start gesture's answer: bits for how the course starts.
constexpr int kStartSilent = 1;        // as /S: pauses instead of the title music
constexpr int kStartVirtualClock = 2;  // time passes at once unless a key is wanted (tests)
constexpr int kStartScript = 4;        // a key script drives the run (tests)

struct PageEvent {
  enum Kind { None, Key, Chord, ReleaseAll } kind = None;
  machine::PcKey key = machine::PcKey::None;
  bool down = false;
  // Key: the character the layout typed (0: the key's own, such as Enter's;
  // U+FFFD: nothing, as a dead key) and whether Num Lock was on.
  char32_t typed = 0;
  bool num_lock = false;
  // Chord: the modifier held around `key` (a button's Ctrl or Alt).
  machine::PcKey modifier = machine::PcKey::None;
};

//  bits 0-9    the PC key (scan code, 0x100 for the grey keys)
//  bits 10-18  Chord: the modifier
//  bit 19      Key: down
//  bits 20-22  the kind
//  bit 23      Key: Num Lock on
//  bits 24-    Key: the Unicode code point typed
constexpr PageEvent decode_page_event(std::uint64_t raw) {
  PageEvent e;
  const auto kind = static_cast<int>((raw >> 20) & 7);
  if (kind < PageEvent::Key || kind > PageEvent::ReleaseAll) return e;
  e.kind = static_cast<PageEvent::Kind>(kind);
  e.key = static_cast<machine::PcKey>(raw & 0x3FF);
  e.modifier = static_cast<machine::PcKey>((raw >> 10) & 0x1FF);
  e.down = ((raw >> 19) & 1) != 0;
  e.num_lock = ((raw >> 23) & 1) != 0;
  e.typed = static_cast<char32_t>((raw >> 24) & 0x1FFFFF);
  return e;
}

}  // namespace hosts
