#include "hosts/typed_characters.h"

#include "machine/cp437.h"

namespace hosts {

std::optional<std::uint8_t> pc_character_for(char32_t code_point) {
  // Codes 0 to 31 and 127 are what Ctrl and the control keys type.
  for (int code = 0x20; code < 0x100; ++code) {
    if (code == 0x7F) continue;
    if (machine::kCp437[code] == code_point) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::u32string code_points_of(std::string_view utf8) {
  constexpr char32_t kReplacement = 0xFFFD;
  // The smallest value each length may carry: longer forms are not allowed.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // The bits of the lead byte that belong to the value, by continuation bytes.
  static constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
  std::u32string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    const int more = lead < 0x80             ? 0
                     : (lead & 0xE0) == 0xC0 ? 1
                     : (lead & 0xF0) == 0xE0 ? 2
                     : (lead & 0xF8) == 0xF0 ? 3
                                             : -1;
    if (more < 0) {  // a stray continuation byte, or no lead byte at all
      out += kReplacement;
      continue;
    }
    char32_t c = lead & kLeadBits[more];
    int taken = 0;
    while (taken < more && i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) {
      c = c << 6 | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
      ++taken;
    }
    const bool valid = taken == more && c >= kSmallest[more] && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
    out += valid ? c : kReplacement;
  }
  return out;
}

}  // namespace hosts
