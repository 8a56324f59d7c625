/*
 * Exports all pages to scratch folders under the system's temporary directory and reads the files
 * back. One test checks a complete export: an image and a text for each page, and an index that
 * lists them in course order. The other two make the export fail and check the return value 1, a
 * single line on standard error and, where a folder was already there, that it is unchanged. The
 * process id in the folder names keeps test processes that run at the same time apart.
 */
#include "hosts/headless/page_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "screen/screen_images.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so the byte order mark and line ends are compared as written. A file that
// cannot be opened gives an empty string, which then fails the caller's comparison.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PageExport, WritesEveryPageAndAnIndexInCourseOrder) {
  const fs::path dir = fs::temp_directory_path() / ("trigcourse_export_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_EQ(hosts::export_pages((dir / "new").string()), 0);  // a missing folder is made
  const fs::path out = dir / "new";
  for (const auto& page : screen::all_pages()) {
    const std::string id(page.id);
    const std::string png = slurp(out / (id + ".png"));
    ASSERT_GT(png.size(), 100u) << id;
    // The PNG signature has its letters at bytes 1 to 3, after a non-ASCII byte. The size is
    // asserted first because substr(1, 3) throws on an empty string.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Marked as UTF-8, so that a server that names no charset cannot garble it.
    EXPECT_EQ(slurp(out / (id + ".txt")), "\xEF\xBB\xBF" + testing_support::page_text(*page.image)) << id;
  }
  const std::string index = slurp(out / "index.html");
  std::regex figure("<figure id=\"(S[0-9][0-9])\"");
  std::vector<std::string> listed;
  for (std::sregex_iterator it(index.begin(), index.end(), figure), end; it != end; ++it)
    listed.push_back((*it)[1]);
  ASSERT_EQ(listed.size(), 80u);
  // A set drops repeats, so 80 again means that no page is listed twice.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 80u);
  EXPECT_EQ(listed.front(), "S01");
  // Lesson D shows S77 and S78 before S76.
  const auto pos = [&](const char* id) { return std::find(listed.begin(), listed.end(), id) - listed.begin(); };
  EXPECT_LT(pos("S78"), pos("S76"));
  EXPECT_NE(index.find("MAIN MENU"), std::string::npos);
  fs::remove_all(dir);
}

// An export that fails part-way (a folder where a page should go) leaves
// DIR as it was and nothing beside it.
TEST(PageExport, AFailedExportLeavesTheFolderAsItWas) {
  const fs::path parent = fs::temp_directory_path() / ("trigcourse_export_fail_" + std::to_string(::getpid()));
  fs::remove_all(parent);
  const fs::path dir = parent / "pages";
  fs::create_directories(dir / "S41.png");
  std::ofstream(dir / "S01.txt") << "mine";
  // Holds paths only, so the text of S01.txt needs its own check below. It is run on the parent,
  // to catch anything left beside the folder.
  const auto listing = [](const fs::path& p) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(p)) names.insert(e.path().string());
    return names;
  };
  const auto before = listing(parent);
  testing::internal::CaptureStderr();
  EXPECT_EQ(hosts::export_pages(dir.string()), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("S41.png"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(listing(parent), before);
  EXPECT_EQ(slurp(dir / "S01.txt"), "mine");
  fs::remove_all(parent);
}

TEST(PageExport, AnUnwritableFolderIsOneClearLine) {
  testing::internal::CaptureStderr();
  // The kernel provides /proc, and not even root can make a folder there.
  EXPECT_EQ(hosts::export_pages("/proc/no/such/place"), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("/proc/no/such/place"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace
