// The edition of the course a run shows: English, as the course was first
// written, or one of its translations. The edition picks the text pages, the
// words and the screen's code page; it is chosen once, before the course
// starts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/code_page.h"

namespace screen {

enum class Edition : std::uint8_t { English, Spanish, French, German };

inline constexpr std::array<Edition, 4> kEditions{Edition::English, Edition::Spanish, Edition::French,
                                                  Edition::German};

// The language code: "en", "es", "fr", "de".
std::string_view edition_code(Edition edition);
std::optional<Edition> edition_from_code(std::string_view code);

// English shows code page 437, the translations code page 850.
machine::CodePage edition_code_page(Edition edition);

// Whether this build holds the edition's pages and its words (English always).
bool edition_built(Edition edition);

Edition current_edition();
// Chooses the edition and loads its code page into the machine's font.
void set_edition(Edition edition);

}  // namespace screen
