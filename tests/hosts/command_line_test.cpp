// The trigcourse command line, run as a shell user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

Result run(const std::string& args) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string err_file = (dir / ("trigcourse_err_" + std::to_string(::getpid()))).string();
  const std::string cmd = std::string(TRIGCOURSE_BINARY) + " " + args + " 2>" + err_file;
  Result r{};
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(err_file);
  r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
  std::filesystem::remove(err_file);
  return r;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kToMenu = "--headless /S --keys 'Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter'";

TEST(CommandLine, BadOptionsNameThemselvesAndRunNothing) {
  for (const char* args : {"--bogus", "--scale 0", "--scale x", "--adapter 99", "--adapter 0", "--keys",
                           "--keys a", "--headless --keys 'Enter Bogus' --dump"}) {
    const Result r = run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
    // One line naming the problem, then the usage line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << args << ": " << r.err;
    EXPECT_NE(r.err.find("usage: trigcourse"), std::string::npos) << r.err;
  }
}

TEST(CommandLine, UnwritableOutputsFailBeforeTheRun) {
  const Result r = run(kToMenu + " --screenshot /nonexistent/dir/x.png --dump");
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("/nonexistent/dir/x.png"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_NE(run("--help").out.find("--headless"), std::string::npos);
  EXPECT_EQ(run("--version").code, 0);
}

TEST(CommandLine, TheSameScriptGivesTheSameScreenAndSound) {
  const auto dir = std::filesystem::temp_directory_path() / ("trigcourse_cli_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto png = [&](int i) { return (dir / ("s" + std::to_string(i) + ".png")).string(); };
  const auto log = [&](int i) { return (dir / ("s" + std::to_string(i) + ".log")).string(); };
  const std::string keys = "--headless --keys 'wait:250 Enter Enter Enter Enter Enter Enter Enter x'";
  for (int i = 0; i < 2; ++i) {
    const Result r = run(keys + " --dump --screenshot " + png(i) + " --sound-log " + log(i) + " --wav " +
                         (dir / "s.wav").string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("MAIN MENU"), std::string::npos) << r.out;
  }
  const std::string a = slurp(png(0));
  ASSERT_GT(a.size(), 100u);
  EXPECT_EQ(a.substr(1, 3), "PNG");
  EXPECT_EQ(a, slurp(png(1)));
  const std::string sound = slurp(log(0));
  EXPECT_EQ(sound, slurp(log(1)));
  EXPECT_NE(sound.find(" music"), std::string::npos);  // the jingles played
  EXPECT_NE(sound.find("659 1 seq"), std::string::npos) << sound;  // x was refused
  EXPECT_GT(std::filesystem::file_size(dir / "s.wav"), 44u + 2 * 44100u * 5);  // over five seconds
  std::filesystem::remove_all(dir);
}

}  // namespace
