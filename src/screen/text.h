// Course text in the source is written in UTF-8; the screen speaks code
// page 437.
#pragma once

#include <string>
#include <string_view>

namespace screen {

// Converts UTF-8 to code page 437; a character it lacks becomes "?".
std::string cp437(std::string_view utf8);

}  // namespace screen
