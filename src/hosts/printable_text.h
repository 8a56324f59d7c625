// Text from the user (a path, a script token) as a message shows it: on one
// line, readable, and short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hosts {

// `text` with control characters, bytes that are not UTF-8 and backslashes
// escaped (\x1b, \xff, \\), cut after `shown` characters with the length
// said: "abc... (10000000 bytes)".
std::string printable(std::string_view text, std::size_t shown);

}  // namespace hosts
