// The trigcourse command line, run as a shell user runs it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>
#include <string>
#include <thread>
#include <vector>

#include "hosts/program_run.h"
#include "hosts/script.h"

namespace {

using Result = testing_support::ProgramResult;

Result run(const std::string& args) { return testing_support::run_program(args); }

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kToMenu = "--headless /S --keys 'Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter'";

TEST(CommandLine, BadOptionsNameThemselvesAndRunNothing) {
  for (const char* args : {"--bogus", "--scale 0", "--scale x", "--adapter 99", "--adapter 0", "--keys",
                           "--keys a", "--headless --keys 'Enter Bogus' --dump", "--headless --keys a --keys b",
                           "--headless --script a --script b", "--export-pages x --headless",
                           "--export-pages x --keys a", "--export-pages x --script a",
                           // every option once, none ignored, a single dash no less an option
                           "--headless --headless", "--dump --dump --headless", "--help -h", "-x", "-keys a",
                           "--headless --screenshot a --screenshot b", "--export-pages a --export-pages b",
                           "--dump", "--screenshot x", "--sound-log x", "--export-pages x --dump",
                           "--export-pages x --screenshot y", "--export-pages x --wav y", "--export-pages x /S",
                           "--headless --scale 2", "--headless --fullscreen"}) {
    const Result r = run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
    // One line naming the problem, then the usage line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << args << ": " << r.err;
    EXPECT_NE(r.err.find("usage: trigcourse"), std::string::npos) << r.err;
  }
}

// "--" ends the options; "-" for a script is standard input.
TEST(CommandLine, TheEndOfTheOptionsAndAScriptOnStandardInput) {
  const Result ended = run("--headless --keys Enter -- --dump");
  EXPECT_EQ(ended.code, 0) << ended.err;
  EXPECT_EQ(ended.out, "") << "--dump after -- is a word for the course";
  const auto file = std::filesystem::temp_directory_path() / ("trigcourse_stdin_" + std::to_string(::getpid()));
  std::ofstream(file) << "Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter";
  const Result piped = run("--headless /S --dump --script - <" + file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_NE(piped.out.find("MAIN MENU"), std::string::npos);
}

// Outputs that would destroy each other, or the script, are refused before the run.
TEST(CommandLine, OutputsThatNameOneFileAreRefused) {
  const auto dir = std::filesystem::temp_directory_path() / ("trigcourse_same_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string x = (dir / "x").string(), script = (dir / "s.txt").string();
  std::ofstream(script) << "Enter";
  std::filesystem::create_symlink(script, dir / "to_script");
  std::filesystem::create_symlink(x, dir / "to_x");
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"--headless --keys a --screenshot " + x + " --sound-log " + x,
       "--screenshot " + x + " and --sound-log " + x + " are the same file"},
      {"--headless --keys a --wav " + (dir / "to_x").string() + " --screenshot " + x,
       "--screenshot " + x + " and --wav " + (dir / "to_x").string() + " are the same file"},
      {"--headless --keys 'shot:" + x + " a' --screenshot " + x,
       "--screenshot " + x + " and shot:" + x + " are the same file"},
      {"--headless --script " + script + " --sound-log " + script, "--sound-log " + script + " would overwrite the script"},
      {"--headless --script " + script + " --wav " + (dir / "to_script").string(),
       "--wav " + (dir / "to_script").string() + " would overwrite the script"},
      {"--headless --keys a --sound-log - --wav -", "only one output can go to standard output"},
      {"--headless --keys 'dump a' --screenshot -", "only one output can go to standard output"},
  };
  for (const auto& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_EQ(r.err, "trigcourse: " + c.err + "\n" + "usage: trigcourse [OPTION...] [--] [ARG...]  (trigcourse --help for the options)\n") << c.args;
    EXPECT_FALSE(std::filesystem::exists(x)) << c.args;
    EXPECT_EQ(slurp(script), "Enter") << c.args;
  }
  std::filesystem::remove_all(dir);
}

// A WAV on a stream cannot go back to its header: it starts with the
// streaming one, both sizes at 0xFFFFFFFF, and the samples follow whole.
TEST(CommandLine, AWavOnAStreamHasTheStreamingHeader) {
  const Result r = run("--headless --keys 'wait:250 Enter' --wav -");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_GT(r.out.size(), 44u + 2 * 44100 * 10);
  EXPECT_EQ(r.out.substr(0, 4), "RIFF");
  EXPECT_EQ(r.out.substr(4, 4), "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(r.out.substr(36, 8), "data\xFF\xFF\xFF\xFF");
  EXPECT_EQ(r.out.size() % 2, 0u);
}

// With the sound muted a WAV holds no samples, and the run says so.
TEST(CommandLine, AMutedWavSaysWhatItHolds) {
  const auto path = std::filesystem::temp_directory_path() / ("trigcourse_muted_" + std::to_string(::getpid()) + ".wav");
  const Result r = run("--headless --keys 'wait:250 Enter' --mute --wav " + path.string());
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "trigcourse: the sound is muted: " + path.string() + " holds no samples\n");
  EXPECT_EQ(std::filesystem::file_size(path), 44u);
  std::filesystem::remove(path);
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
  EXPECT_EQ(run("-h").out, run("--help").out);
  const Result v = run("--version");
  EXPECT_EQ(v.code, 0);
  // The version, and in a git checkout the commit it was built from.
  EXPECT_TRUE(std::regex_match(v.out, std::regex(R"(trigcourse \d+\.\d+\.\d+( \([0-9a-f]+(-dirty)?\))?\n)")))
      << v.out;
  EXPECT_EQ(v.err, "");
}

// Every key name a script may write is in --help and in the manual page
// (the function keys and the keypad's digits as ranges).
TEST(CommandLine, HelpAndTheManualListEveryScriptToken) {
  const std::string help = run("--help").out;
  const std::string manual = slurp(std::string(TRIGCOURSE_SOURCE_DIR) + "/data/trigcourse.1.in");
  const auto listed = [](const std::string& text, const std::string& name) {
    const std::regex word("(^|[^A-Za-z0-9])" + name + "($|[^A-Za-z0-9+])");
    return std::regex_search(text, word);
  };
  for (const std::string& name : hosts::script_key_names()) {
    std::smatch m;
    if (std::regex_match(name, m, std::regex("(F|Kp)[0-9]+"))) {
      const std::string first = m[1].str() + (m[1] == "F" ? "1" : "0"), last = m[1].str() + (m[1] == "F" ? "12" : "9");
      EXPECT_NE(help.find(first + "-" + last), std::string::npos) << name;
      EXPECT_TRUE(std::regex_search(manual, std::regex(first + R"( \\fR\.\.\.\\fP )" + last))) << name;
      continue;
    }
    EXPECT_TRUE(listed(help, name)) << name << " is not in --help";
    EXPECT_TRUE(listed(manual, name)) << name << " is not in the manual page";
  }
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

namespace fs = std::filesystem;

// A folder of the test's own, removed at the end.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("trigcourse_out_" + std::to_string(::getpid()));
  Scratch() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// How each output is asked for, with what its bytes start with.
struct OutputKind {
  const char* name;
  std::string (*args)(const std::string& path);
  const char* starts_with;
};

const OutputKind kOutputKinds[] = {
    {"--screenshot", [](const std::string& p) { return kToMenu + " --screenshot '" + p + "'"; }, "\x89PNG"},
    // The title music starts at tick 0.
    {"--sound-log", [](const std::string& p) { return "--headless --keys Enter --sound-log '" + p + "'"; },
     "0 277.18 2.655 music\n"},
    {"--wav", [](const std::string& p) { return kToMenu + " --wav '" + p + "'"; }, "RIFF"},
    {"shot:", [](const std::string& p) { return "--headless /S --keys 'Enter shot:" + p + " Enter'"; }, "\x89PNG"},
};

enum class Kind { Missing, Regular, Folder, Fifo, CharDevice, Symlink };

Kind kind_of(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
  if (S_ISLNK(st.st_mode)) return Kind::Symlink;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  if (S_ISFIFO(st.st_mode)) return Kind::Fifo;
  if (S_ISCHR(st.st_mode)) return Kind::CharDevice;
  return Kind::Regular;
}

// Whatever is at an output's path stays the kind of file it was: a regular
// file is replaced whole, anything else is written through, and what the
// output cannot be written to is an error that names it.
TEST(CommandLine, OutputsNeverReplaceWhatIsAtTheirPath) {
  struct Case {
    const char* what;
    std::function<std::string(const Scratch&)> prepare;  // returns the path to write
    int code;
    Kind after;
    // Where the bytes end up ("" when nowhere to look), and what else must stay as it was.
    std::function<std::string(const Scratch&)> written;
  };
  const auto file_with = [](const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  };
  const std::vector<Case> cases = {
      {"a regular file",
       [&](const Scratch& s) {
         file_with(s / "out", "old");
         fs::permissions(s / "out", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         return s / "out";
       },
       0, Kind::Regular,
       [](const Scratch& s) {
         // It keeps its mode.
         const auto mode = fs::status(s / "out").permissions();
         return mode == (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read) ? slurp(s / "out")
                                                                                                 : "mode changed";
       }},
      {"a missing file", [](const Scratch& s) { return s / "out"; }, 0, Kind::Regular,
       [](const Scratch& s) { return slurp(s / "out"); }},
      {"a folder", [](const Scratch& s) { fs::create_directory(s / "out"); return s / "out"; }, 1, Kind::Folder,
       nullptr},
      {"a symlink to a file",
       [&](const Scratch& s) {
         file_with(s / "target", "old");
         fs::create_symlink("target", s / "out");
         return s / "out";
       },
       0, Kind::Symlink, [](const Scratch& s) { return slurp(s / "target"); }},
      {"a file with a .part neighbour",
       [&](const Scratch& s) {
         file_with(s / "out.part", "keep me");
         return s / "out";
       },
       0, Kind::Regular,
       [](const Scratch& s) { return slurp(s / "out.part") == "keep me" ? slurp(s / "out") : "lost out.part"; }},
      {"a folder that cannot be written",
       [](const Scratch& s) {
         if (::geteuid() == 0) return std::string("/sys/trigcourse_out");  // root writes any folder of a disk
         fs::create_directory(s / "ro");
         fs::permissions(s / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return s / "ro/out";
       },
       1, Kind::Missing, nullptr},
  };
  for (const auto& kind : kOutputKinds) {
    for (const auto& c : cases) {
      Scratch s;
      const std::string path = c.prepare(s);
      const Result r = run(kind.args(path));
      const std::string where = std::string(kind.name) + " to " + c.what;
      EXPECT_EQ(r.code, c.code) << where << ": " << r.err;
      EXPECT_EQ(kind_of(path), c.after) << where;
      if (c.code != 0) {
        EXPECT_NE(r.err.find(path), std::string::npos) << where << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << where << ": " << r.err;
      }
      if (c.written) {
        EXPECT_TRUE(c.written(s).starts_with(kind.starts_with)) << where;
      }
      // No temporary file is left beside the output.
      for (const auto& e : fs::directory_iterator(s.dir))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << where << ": " << e.path();
    }
  }
}

// A FIFO (and, for root, a device node) is written through, so an output can
// be piped; "-" is standard output.
TEST(CommandLine, OutputsGoThroughFifosDevicesAndStandardOutput) {
  for (const auto& kind : kOutputKinds) {
    Scratch s;
    const std::string fifo = s / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The test holds a write end of its own until the run is over, so the
    // reader ends even when the run never opens the FIFO.
    const int read_end = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int own_write_end = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(read_end, 0);
    ASSERT_GE(own_write_end, 0);
    ::fcntl(read_end, F_SETFL, 0);
    std::string piped;
    std::thread reader([&] {
      char buf[4096];
      for (ssize_t n; (n = ::read(read_end, buf, sizeof buf)) > 0;) piped.append(buf, static_cast<std::size_t>(n));
    });
    const Result r = run(kind.args(fifo));
    ::close(own_write_end);
    reader.join();
    ::close(read_end);
    EXPECT_EQ(r.code, 0) << kind.name << ": " << r.err;
    EXPECT_EQ(kind_of(fifo), Kind::Fifo) << kind.name;
    EXPECT_TRUE(piped.starts_with(kind.starts_with)) << kind.name;

    if (::geteuid() == 0) {
      const std::string null_device = s / "null";
      ASSERT_EQ(::mknod(null_device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
      const Result d = run(kind.args(null_device));
      EXPECT_EQ(d.code, 0) << kind.name << ": " << d.err;
      EXPECT_EQ(kind_of(null_device), Kind::CharDevice) << kind.name;
    }

    const Result out = run(kind.args("-"));
    EXPECT_EQ(out.code, 0) << kind.name << ": " << out.err;
    EXPECT_TRUE(out.out.starts_with(kind.starts_with)) << kind.name;
    EXPECT_EQ(kind_of(s / "-"), Kind::Missing);
  }
}

// A write that fails on standard output is an error too, named in one line.
TEST(CommandLine, AFullStandardOutputIsExitOne) {
  for (const std::string& args : std::vector<std::string>{kToMenu + " --dump", "--headless /S --keys 'Enter dump Enter'",
                                                          "--headless --keys Enter --sound-log -", "--help"}) {
    const Result r = run(args + " >/dev/full");
    EXPECT_EQ(r.code, 1) << args;
    EXPECT_EQ(r.err, "trigcourse: cannot write standard output: No space left on device\n") << args;
  }
}

TEST(CommandLine, ScriptFiles) {
  Scratch s;
  std::ofstream(s / "bom") << "\xEF\xBB\xBF" << "Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter";
  const Result bom = run("--headless /S --dump --script " + s / "bom");
  EXPECT_EQ(bom.code, 0) << bom.err;
  EXPECT_NE(bom.out.find("MAIN MENU"), std::string::npos);

  // A script of 2 GB of zero bytes (sparse: it takes no room) is one endless
  // token: refused at its first 8 kB, not read whole.
  std::ofstream(s / "huge").close();
  fs::resize_file(s / "huge", std::uintmax_t{2} << 30);
  const Result huge = run("--headless /S --script " + s / "huge");
  EXPECT_EQ(huge.code, 2);
  EXPECT_TRUE(huge.err.starts_with("trigcourse: bad script token 1: longer than 8192 bytes\n")) << huge.err;

  for (const std::string& bad : {s.dir.string(), s / "missing"}) {
    const Result r = run("--headless /S --dump --script " + bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_TRUE(r.out.empty()) << bad;
    EXPECT_TRUE(r.err.starts_with("trigcourse: cannot read script " + bad + ": ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// A bad token is shown escaped and cut short, so a message is one readable line.
TEST(CommandLine, BadTokensAreShownEscapedAndShort) {
  Scratch s;
  std::ofstream(s / "script") << "Enter \x1b[31mred\xff " << std::string(100000, 'z');
  const Result r = run("--headless --script " + s / "script");
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.starts_with("trigcourse: bad script token 2: '\\x1b[31mred\\xff'\n")) << r.err;
  std::ofstream(s / "long") << "Enter " << std::string(5000, 'z');
  const Result cut = run("--headless --script " + s / "long");
  EXPECT_EQ(cut.code, 2);
  EXPECT_TRUE(cut.err.starts_with("trigcourse: bad script token 2: '" + std::string(40, 'z') + "... (5000 bytes)'\n"))
      << cut.err.substr(0, 200);
  // Past the longest token a script may hold, the token is not read on.
  std::ofstream(s / "longer") << "Enter " << std::string(100000, 'z');
  const Result longer = run("--headless --script " + s / "longer");
  EXPECT_EQ(longer.code, 2);
  EXPECT_TRUE(longer.err.starts_with("trigcourse: bad script token 2: longer than 8192 bytes\n")) << longer.err;
}

}  // namespace
