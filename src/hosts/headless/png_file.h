// The screen as a PNG: 640 x 350 display colours, one palette entry each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

// Encodes 640 x 350 display-colour numbers as an indexed PNG; on failure
// returns an empty vector with a one-line reason.
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& colours, std::string& error);

}  // namespace hosts
