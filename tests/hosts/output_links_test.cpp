// Outputs written through symlinks as a teacher sets them up, run from a
// working folder of its own: a link is read from the folder it stands in,
// never from the working folder, and stays the link it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program in the folder; its exit code.
int run_in(const fs::path& folder, const std::string& args) {
  const std::string cmd = "cd '" + folder.string() + "' && " + TRIGCOURSE_BINARY + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Link {
  const char* at;  // the link, from the scratch folder
  const char* to;  // what it holds
};

struct Case {
  const char* what;
  std::vector<Link> links;
  const char* written;  // where the bytes must end up, from the scratch folder
  bool there = true;     // whether a file is there before
};

TEST(OutputLinks, LinksAreFollowedFromTheirOwnFolder) {
  const fs::path root = fs::temp_directory_path() / ("trigcourse_links_" + std::to_string(::getpid()));
  const std::vector<Case> cases = {
      {"a relative link to a file in another folder", {{"a/out.png", "../b/shot.png"}}, "b/shot.png"},
      {"a chain of links", {{"a/out.png", "next.png"}, {"a/next.png", "../b/last.png"}}, "b/last.png"},
      {"a link to a file not there yet", {{"a/out.png", "../b/new.png"}}, "b/new.png", false},
      {"an absolute link", {{"a/out.png", "ABS/b/abs.png"}}, "b/abs.png"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root);
    for (const char* folder : {"a", "b", "work", "work/b"}) fs::create_directories(root / folder);
    for (const Link& l : c.links) {
      std::string to = l.to;
      if (to.starts_with("ABS/")) to = (root / to.substr(4)).string();
      fs::create_symlink(to, root / l.at);
    }
    if (c.there) std::ofstream(root / c.written) << "old";

    // From work/, "../b/..." read from the working folder would be work/b.
    ASSERT_EQ(run_in(root / "work", "--headless /S --keys Enter --screenshot ../a/out.png"), 0) << c.what;
    EXPECT_EQ(slurp(root / c.written).substr(0, 4), "\x89PNG") << c.what;
    for (const Link& l : c.links) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root / l.at))) << c.what << ": " << l.at << " is no longer a link";
    }
    EXPECT_TRUE(fs::is_empty(root / "work/b")) << c.what << ": written beside the working folder";
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "work"), fs::directory_iterator()), 1) << c.what;
  }
  fs::remove_all(root);
}

}  // namespace
