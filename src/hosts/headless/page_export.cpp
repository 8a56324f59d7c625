/*
 * Draws the text pages one after another on a single machine and collects a PNG, a text and an
 * index entry for each in a platform::FolderOutput. The table of course order drives the loop,
 * while the edition's own page list supplies the titles and decides which entries exist.
 * export_pages opens the folder, writes the pages and commits, in that order; a failure at one
 * step skips the rest, so the commit is reached after complete writing alone.
 */
#include "hosts/headless/page_export.h"

#include <iostream>
#include <optional>

#include "course/course.h"
#include "hosts/headless/headless_run.h"
#include "hosts/platform/files.h"
#include "hosts/platform/signals.h"
#include "hosts/printable_text.h"
#include "hosts/scripted_host.h"
#include "machine/display.h"

namespace hosts {

// Built on the first call and shared from then on. An id is S and at least two digits, so 7
// becomes S07 and 41 stays S41. The order is that of the lists, not of the numbers: S17 opens part
// C and S76 comes after S78.
const std::vector<ExportedPage>& pages_in_course_order() {
  static const std::vector<ExportedPage> order = [] {
    std::vector<ExportedPage> v;
    const auto add = [&](const char* part, std::initializer_list<int> ids) {
      for (int n : ids) v.push_back({(n < 10 ? "S0" : "S") + std::to_string(n), part});
    };
    add("Title and introduction", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11});
    add("Main menu", {6});
    add("A. Review of pre-trig mathematics - algebra",
        {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65});
    add("B. Review of pre-trig mathematics - geometry", {18, 19, 20});
    add("C. The Cartesian coordinate system",
        {17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40});
    add("D. The six basic trig functions", {67, 68, 69, 70, 71, 72, 73, 74, 75, 77, 78, 76});
    add("F. Right triangles using CCW ray rotation", {66});
    add("H. Help", {12, 13, 14, 15, 16});
    add("I. About this program", {80});
    add("Q. Quit", {79});
    return v;
  }();
  return order;
}

namespace {

// Begins each text page: a browser reads the page as UTF-8 by it whatever
// type a web server sends, and so does an editor.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// Works in one pass over the input, so the ampersands it puts in are not escaped again. Quotes are
// replaced as well because titles also go inside the double-quoted alt attribute.
std::string html_escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Gives a copy of the first match, or nullopt when the edition has no such page.
std::optional<course::TextPage> find_page(const std::vector<course::TextPage>& pages, std::string_view id) {
  for (const auto& p : pages)
    if (p.id == id) return p;
  return std::nullopt;
}

// Writes the pages and the index into `folder`.
bool write_pages(platform::FolderOutput& folder, const std::string& edition, std::string& reason) {
  ScriptedHost host({});
  machine::Machine pc(host);
  const std::vector<course::TextPage> pages = course::text_pages(edition);
  std::string index =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>trigcourse pages</title>\n"
      "<style>body{font-family:sans-serif;margin:2em}figure{margin:0 0 2em;break-inside:avoid}"
      "img{width:640px;height:480px;image-rendering:pixelated;border:1px solid #888}"
      "h2{break-before:page}h2:first-of-type{break-before:auto}</style></head><body>\n"
      "<h1>trigcourse: the text pages in course order</h1>\n";
  const char* part = "";
  for (const auto& entry : pages_in_course_order()) {
    const auto page = find_page(pages, entry.id);
    // A page the edition lacks is passed over, not an error. The heading comes after this test, so
    // a part with no pages gets none.
    if (!page) continue;
    // Compares the text, not the pointers. The empty starting value makes the first page found
    // open a heading.
    if (std::string_view(part) != entry.part) {
      part = entry.part;
      index += std::string("<h2>") + html_escape(part) + "</h2>\n";
    }
    // Has to come before the screenshot and screen_text below, which both read what this page left
    // on the machine.
    course::show_text_page(pc, page->id, edition);
    const std::string id(page->id);
    const auto png = screenshot_png(pc, 0, reason);
    if (png.empty()) return false;
    if (!folder.add(id + ".png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), reason) ||
        !folder.add(id + ".txt", kUtf8Mark + machine::screen_text(pc), reason))
      return false;
    index += "<figure id=\"" + id + "\" lang=\"" + edition + "\"><img src=\"" + id + ".png\" alt=\"" + html_escape(page->title) +
             "\"><figcaption>" + id + ": " + html_escape(page->title) + " (<a href=\"" + id +
             ".txt\">text</a>)</figcaption></figure>\n";
  }
  index += "</body></html>\n";
  // The index goes in last, once the files it links to have been added.
  return folder.add("index.html", index, reason);
}

}  // namespace

int export_pages(const std::string& dir, const std::string& edition) {
  std::string reason;
  platform::FolderOutput folder;
  if (folder.open(dir, reason) && write_pages(folder, edition, reason) && folder.commit(reason)) return 0;
  // A run ended by a stop signal prints no message, but the result is still 1.
  if (platform::stop_signal() == 0)
    std::cerr << "trigcourse: cannot write pages to " << printable(dir, 120) << ": " << reason << "\n";
  return 1;
}

}  // namespace hosts
