// Random key scripts for the course: the tokens a student might type at any
// page, picked by a seed or by the bytes of a fuzzer's input.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace testing_support {

// A script from the main menu on of `tokens` random tokens from `seed`.
std::string random_script(unsigned seed, int tokens);

// A script from the main menu on with one token for each byte.
std::string script_of_bytes(std::span<const std::uint8_t> bytes);

}  // namespace testing_support
