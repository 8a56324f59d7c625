// Code page 437, the PC's character set, and its Unicode equivalents.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

extern const std::array<char32_t, 256> kCp437;

std::string cp437_to_utf8(std::uint8_t code);
std::string cp437_to_utf8(std::string_view text);

}  // namespace machine
