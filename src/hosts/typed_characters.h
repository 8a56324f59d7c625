// What a typed character of the host's keyboard layout is in the PC's
// character set; shared by the hosts that take characters from the layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hosts {

// The code page 437 character for a typed Unicode character, or none when
// the code page lacks it. Characters the code page shows only among its
// control codes (the smiley faces, § and ¶, the arrows) give none too: in
// the key buffer they would read as Ctrl+letter.
std::optional<std::uint8_t> pc_character_for(char32_t code_point);

// The characters of UTF-8 text, such as a text-input event or a key name;
// a malformed sequence gives U+FFFD, which no PC character matches.
std::u32string code_points_of(std::string_view utf8);

}  // namespace hosts
