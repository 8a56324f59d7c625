// Writes every text page of the course for teachers and reviewers: a PNG as
// displayed and a UTF-8 text of each, and an index.html in course order.
#pragma once

#include <string>
#include <vector>

namespace hosts {

struct ExportedPage {
  std::string id;
  const char* part;  // where the course shows it
};

// The pages in the order a student meets them.
const std::vector<ExportedPage>& pages_in_course_order();

// Writes the pages of an edition ("en", "es", "fr", "de"). Returns 0, or 1
// with a one-line message on stderr when DIR cannot be written.
int export_pages(const std::string& dir, const std::string& edition = "en");

}  // namespace hosts
