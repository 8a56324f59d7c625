// Writing what a run leaves behind: the screen as a PNG, the speaker as a
// WAV. Files are written whole under a temporary name and then renamed, so a
// failed write never leaves half a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace hosts {

// Encodes 640 x 350 display-colour numbers as an indexed PNG.
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& colours);

// Renders the sounds as a 16-bit mono square wave at `rate` samples a second.
std::vector<std::int16_t> render_square_wave(const std::vector<machine::Sound>& sounds, int rate,
                                             machine::Cycles until);
std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, int rate);

// Writes bytes to `path`; on failure returns false with a one-line reason.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
bool write_file(const std::string& path, const std::string& text, std::string& error);

// Whether a file could be created at `path` (its folder exists and is writable).
bool can_create(const std::string& path, std::string& error);

}  // namespace hosts
