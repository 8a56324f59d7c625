// The trigcourse command line, run as a shell user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>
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
  const Result v = run("--version");
  EXPECT_EQ(v.code, 0);
  // The version, and in a git checkout the commit it was built from.
  EXPECT_TRUE(std::regex_match(v.out, std::regex(R"(trigcourse \d+\.\d+\.\d+( \([0-9a-f]+(-dirty)?\))?\n)")))
      << v.out;
  EXPECT_EQ(v.err, "");
}

// The WAV of a whole run against its sound log: in the window of every
// logged tone, the zero crossings of the wave give back the logged
// frequency. The run plays the title jingles and the click of a menu choice.
TEST(CommandLine, TheWavPlaysEveryToneOfTheSoundLogAtItsFrequency) {
  const auto dir = std::filesystem::temp_directory_path() / ("trigcourse_wav_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string wav = (dir / "run.wav").string(), log = (dir / "run.log").string();
  // The jingles play out; the menu takes a.
  const Result r = run("--headless --keys 'wait:250 Enter Enter Enter Enter Enter Enter Enter a'"
                       " --sound-log " + log + " --wav " + wav);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string bytes = slurp(wav);
  ASSERT_GT(bytes.size(), 44u);
  const int rate = static_cast<unsigned char>(bytes[24]) | static_cast<unsigned char>(bytes[25]) << 8 |
                   static_cast<unsigned char>(bytes[26]) << 16;
  std::vector<int> samples;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8));
  std::istringstream lines(slurp(log));
  const double tick = 65536.0 / 1193182;  // seconds
  int checked = 0, tones = 0;
  std::string kind;
  for (double start, freq, ticks; lines >> start >> freq >> ticks >> kind;) {
    if (freq == 0 || ticks < 1.5) continue;
    tones += kind == "tone";
    // The log gives the start in whole ticks: the tone begins within the
    // tick after it and ends no sooner than its length after it.
    const auto from = static_cast<std::size_t>((start + 1) * tick * rate);
    const auto to = std::min(samples.size(), static_cast<std::size_t>((start + ticks) * tick * rate));
    std::vector<std::size_t> crossings;
    for (std::size_t i = from + 1; i < to; ++i)
      if ((samples[i - 1] < 0) != (samples[i] < 0)) crossings.push_back(i);
    ASSERT_GE(crossings.size(), 3u) << kind << " " << freq << " Hz at tick " << start;
    const double cycles = (crossings.size() - 1) / 2.0;
    const double measured = cycles * rate / static_cast<double>(crossings.back() - crossings.front());
    EXPECT_NEAR(measured, freq, freq * 0.03) << kind << " at tick " << start;
    ++checked;
  }
  EXPECT_GE(checked, 10);
  EXPECT_EQ(tones, 1);  // the click's first tone; its second is one tick long
  std::filesystem::remove_all(dir);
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
