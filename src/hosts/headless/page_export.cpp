#include "hosts/headless/page_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "course/course.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"
#include "machine/display.h"

namespace hosts {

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

std::optional<course::TextPage> find_page(const std::vector<course::TextPage>& pages, std::string_view id) {
  for (const auto& p : pages)
    if (p.id == id) return p;
  return std::nullopt;
}

// Writes the pages and the index into `folder`.
bool write_pages(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  HeadlessHost host({});
  machine::Machine pc(host);
  const std::vector<course::TextPage> pages = course::text_pages();
  std::string index =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>trigcourse pages</title>\n"
      "<style>body{font-family:sans-serif;margin:2em}figure{margin:0 0 2em;break-inside:avoid}"
      "img{width:640px;height:480px;image-rendering:pixelated;border:1px solid #888}"
      "h2{break-before:page}h2:first-of-type{break-before:auto}</style></head><body>\n"
      "<h1>trigcourse: the text pages in course order</h1>\n";
  const char* part = "";
  for (const auto& entry : pages_in_course_order()) {
    const auto page = find_page(pages, entry.id);
    if (!page) continue;
    if (std::string_view(part) != entry.part) {
      part = entry.part;
      index += std::string("<h2>") + html_escape(part) + "</h2>\n";
    }
    course::show_text_page(pc, page->id);
    const std::string base = (fs::path(folder) / std::string(page->id)).string();
    const auto png = screenshot_png(pc, 0, error);
    if (png.empty()) return false;
    if (!write_output(base + ".png", png, error) ||
        !write_output(base + ".txt", kUtf8Mark + machine::screen_text(pc), error))
      return false;
    index += "<figure id=\"" + std::string(page->id) + "\"><img src=\"" + std::string(page->id) + ".png\" alt=\"" +
             html_escape(page->title) + "\"><figcaption>" + std::string(page->id) + ": " +
             html_escape(page->title) + " (<a href=\"" + std::string(page->id) + ".txt\">text</a>)</figcaption></figure>\n";
  }
  index += "</body></html>\n";
  return write_output((fs::path(folder) / "index.html").string(), index, error);
}

// Moves every file of `from` into the existing folder `to`, once it is sure
// that none of them can fail for a folder in the way.
bool move_files(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(from, ec)) names.push_back(e.path().filename());
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const auto& name : names) {
    if (fs::is_directory(fs::symlink_status(to / name, ec))) {
      error = (to / name).string() + " is a folder";
      return false;
    }
  }
  for (const auto& name : names) {
    fs::rename(from / name, to / name, ec);
    if (ec) {
      error = (to / name).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

int export_pages(const std::string& dir) {
  namespace fs = std::filesystem;
  std::string error;
  const auto fail = [&](const std::string& why) {
    std::cerr << "trigcourse: cannot write pages to " << dir << ": " << why << "\n";
    return 1;
  };
  if (dir.empty()) return fail("not a folder name");
  std::error_code ec;
  fs::path target = fs::path(dir).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // "pages/" is the folder "pages"
  const bool exists = fs::exists(target, ec);
  if (exists && !fs::is_directory(target, ec)) return fail("it is not a folder");
  fs::path parent = target.parent_path();
  if (parent.empty()) parent = ".";
  fs::create_directories(parent, ec);
  // The pages are written into a new folder beside DIR and moved into place
  // only when all of them are written, so a failed export leaves DIR as it was.
  std::string staging = (parent / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  if (!::mkdtemp(staging.data())) return fail(std::strerror(errno));
  struct Cleanup {
    std::string path;
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } cleanup{staging};
  if (!write_pages(staging, error)) return fail(error);
  if (exists) {
    if (!move_files(staging, target, error)) return fail(error);
    return 0;
  }
  // A folder made for the export gets the mode any new folder gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  fs::permissions(staging, static_cast<fs::perms>(0777 & ~mask), ec);
  if (!ec) fs::rename(staging, target, ec);
  if (ec) return fail(ec.message());
  return 0;
}

}  // namespace hosts
