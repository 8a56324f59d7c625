// The one door into the course for every host: a whole run of the course
// on a machine, and the text pages for a host that shows them apart from a
// run. A host includes this and the machine, nothing of the course itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace course {

// Attaches `pc`, runs the course with the program's own command-line words
// until the run ends (the closing sequence, or the host ending it), and
// lets the machine go again. Returns how the run ended.
machine::RunEnded run(machine::Machine& pc, const std::vector<std::string>& program_args);

// A built-in text page, by its id ("S01" to "S80") and title.
struct TextPage {
  std::string_view id;
  std::string_view title;
};

// Every text page, in the order of its id.
std::vector<TextPage> text_pages();

// Shows text page `id` on `pc` as the course shows it: on the 80 x 25
// colour text screen with the cursor hidden. False when there is no such
// page.
bool show_text_page(machine::Machine& pc, std::string_view id);

}  // namespace course
