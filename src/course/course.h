// The one door into the course for every host: a whole run of the course
// on a machine, and the text pages for a host that shows them apart from a
// run. A host includes this and the machine, nothing of the course itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace course {

// The editions of the course by language code: "en" (English, the course as
// first written), "es", "fr", "de".
inline constexpr std::string_view kEditionCodes[] = {"en", "es", "fr", "de"};

// Whether this build holds the edition `code` names whole (its pages and its
// words); false for a code that names none.
bool edition_built(std::string_view code);

// Attaches `pc`, runs the course in the edition `edition` names (one this
// build holds) with the program's own command-line words until the run ends
// (the closing sequence, or the host ending it), and lets the machine go
// again. Returns how the run ended.
machine::RunEnded run(machine::Machine& pc, const std::vector<std::string>& program_args,
                      std::string_view edition = "en");

// A built-in text page, by its id ("S01" to "S80") and title.
struct TextPage {
  std::string_view id;
  std::string_view title;
};

// Every text page of an edition, in the order of its id.
std::vector<TextPage> text_pages(std::string_view edition = "en");

// Shows text page `id` of an edition on `pc` as the course shows it: on the
// 80 x 25 colour text screen with the cursor hidden, in the edition's code
// page. False when there is no such page.
bool show_text_page(machine::Machine& pc, std::string_view id, std::string_view edition = "en");

}  // namespace course
