// The outputs as a careful tool writes them: permissions, owners, links,
// other file systems, sockets, signals and memory, run as a shell user runs
// the program, as root and as an ordinary user.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void file_with(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Ran {
  int code = -1;    // the exit code, or -1 when a signal ended it
  int signal = 0;   // the signal that ended it
  std::string out, err;
};

// A folder of the test's own under the system's temporaries, removed at the end.
struct Scratch {
  fs::path dir;
  explicit Scratch(const std::string& name = "rules")
      : dir(fs::temp_directory_path() / ("trigcourse_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  fs::path operator/(const std::string& name) const { return dir / name; }
  // The names in the folder that begin with a dot: temporaries left behind.
  std::vector<std::string> hidden() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    return names;
  }
};

// Runs trigcourse through the shell in `cwd`, with `prefix` (an umask, an
// exec through a change of user) before it; standard input from `in` when given.
Ran run_in(const fs::path& cwd, const std::string& prefix, const std::string& args, const std::string& in = "") {
  static int serial = 0;
  const fs::path out_file = fs::temp_directory_path() / ("trigcourse_rules_out_" + std::to_string(::getpid()) + "_" +
                                                         std::to_string(++serial));
  const std::string err_file = out_file.string() + ".err";
  const std::string cmd = "cd " + quoted(cwd.string()) + " && " + (prefix.empty() ? "exec" : prefix) + " " + TRIGCOURSE_BINARY + " " + args +
                          " >" + quoted(out_file.string()) + " 2>" + quoted(err_file) +
                          (in.empty() ? " </dev/null" : " <" + quoted(in));
  const int status = std::system(("sh -c " + quoted(cmd)).c_str());
  Ran r;
  // The shell reports a child a signal ended as 128 + the signal.
  if (WIFEXITED(status) && WEXITSTATUS(status) > 128) {
    r.signal = WEXITSTATUS(status) - 128;
  } else if (WIFEXITED(status)) {
    r.code = WEXITSTATUS(status);
  }
  r.out = slurp(out_file);
  r.err = slurp(err_file);
  fs::remove(out_file);
  fs::remove(err_file);
  return r;
}

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// An unprivileged account to run as: the test's own when it is not root,
// else "nobody" through setpriv.
struct User {
  std::string prefix;  // before the program in a shell command
  uid_t uid;
  gid_t gid;
};

std::optional<User> ordinary_user() {
  if (::getuid() != 0) return User{"exec", ::getuid(), ::getgid()};
  const passwd* pw = ::getpwnam("nobody");
  if (!pw || ::access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
  return User{"exec setpriv --reuid=" + std::to_string(pw->pw_uid) + " --regid=" + std::to_string(pw->pw_gid) +
                  " --clear-groups",
              pw->pw_uid, pw->pw_gid};
}

#define NEED_ORDINARY_USER(user)                                                   \
  const auto user = ordinary_user();                                               \
  if (!user) GTEST_SKIP() << "no unprivileged account to run as (nobody, setpriv)"

const char kToMenu[] = "--headless /S --keys 'Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter'";

// Each output, asked for with a path, and what its bytes start with.
struct OutputKind {
  const char* name;
  std::string (*args)(const std::string& path);
  const char* starts_with;
};

const OutputKind kOutputKinds[] = {
    {"--screenshot", [](const std::string& p) { return std::string(kToMenu) + " --screenshot " + quoted(p); },
     "\x89PNG"},
    {"--sound-log", [](const std::string& p) { return "--headless --keys Enter --sound-log " + quoted(p); },
     "0 277.18 2.655 music\n"},
    {"--wav", [](const std::string& p) { return std::string(kToMenu) + " --wav " + quoted(p); }, "RIFF"},
    {"shot:", [](const std::string& p) { return "--headless /S --keys " + quoted("Enter shot:" + p + " Enter"); },
     "\x89PNG"},
};

mode_t mode_of(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

uid_t owner_of(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// ----- as an ordinary user

TEST(OrdinaryUser, NewOutputsTakeTheModeTheUmaskGives) {
  NEED_ORDINARY_USER(user);
  for (const auto& [umask, mode] : {std::pair{"022", 0644}, std::pair{"077", 0600}}) {
    for (const auto& kind : kOutputKinds) {
      Scratch s;
      ASSERT_EQ(::chown(s.dir.c_str(), user->uid, user->gid), 0);
      const Ran r = run_in(s.dir, std::string("umask ") + umask + "; " + user->prefix, kind.args((s / "out").string()));
      const std::string where = std::string(kind.name) + " under umask " + umask;
      ASSERT_EQ(r.code, 0) << where << ": " << r.err;
      EXPECT_EQ(mode_of(s / "out"), static_cast<mode_t>(mode)) << where;
      EXPECT_EQ(owner_of(s / "out"), user->uid) << where;
      EXPECT_TRUE(slurp(s / "out").starts_with(kind.starts_with)) << where;
      EXPECT_TRUE(s.hidden().empty()) << where;
    }
  }
}

TEST(OrdinaryUser, AnExistingFileKeepsItsModeAndOwner) {
  NEED_ORDINARY_USER(user);
  for (const auto& kind : kOutputKinds) {
    Scratch s;
    ASSERT_EQ(::chown(s.dir.c_str(), user->uid, user->gid), 0);
    file_with(s / "mine", "old");
    ASSERT_EQ(::chown((s / "mine").c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod((s / "mine").c_str(), 0640), 0);
    const Ran r = run_in(s.dir, user->prefix, kind.args((s / "mine").string()));
    ASSERT_EQ(r.code, 0) << kind.name << ": " << r.err;
    EXPECT_EQ(mode_of(s / "mine"), 0640u) << kind.name;
    EXPECT_EQ(owner_of(s / "mine"), user->uid) << kind.name;
    EXPECT_TRUE(slurp(s / "mine").starts_with(kind.starts_with)) << kind.name;
    if (::getuid() == 0) {
      // Root's file that the user may write, in the user's folder: written
      // into, so it stays root's, as the shell's ">" leaves it.
      file_with(s / "roots", "old");
      ASSERT_EQ(::chmod((s / "roots").c_str(), 0666), 0);
      const Ran shared = run_in(s.dir, user->prefix, kind.args((s / "roots").string()));
      ASSERT_EQ(shared.code, 0) << kind.name << ": " << shared.err;
      EXPECT_EQ(owner_of(s / "roots"), 0u) << kind.name;
      EXPECT_EQ(mode_of(s / "roots"), 0666u) << kind.name;
      EXPECT_TRUE(slurp(s / "roots").starts_with(kind.starts_with)) << kind.name;
    }
    EXPECT_TRUE(s.hidden().empty()) << kind.name;
  }
}

TEST(OrdinaryUser, AFileTheUserMayNotWriteIsRefused) {
  NEED_ORDINARY_USER(user);
  for (const auto& kind : kOutputKinds) {
    Scratch s;
    ASSERT_EQ(::chown(s.dir.c_str(), user->uid, user->gid), 0);
    std::vector<std::pair<fs::path, uid_t>> files = {{s / "read_only", user->uid}};
    if (::getuid() == 0) files.emplace_back(s / "roots", 0);  // root's, 0644, in the user's folder
    for (const auto& [path, uid] : files) {
      file_with(path, "old");
      ASSERT_EQ(::chown(path.c_str(), uid, uid == 0 ? 0 : user->gid), 0);
      ASSERT_EQ(::chmod(path.c_str(), uid == 0 ? 0644 : 0444), 0);
      const Ran r = run_in(s.dir, user->prefix, kind.args(path.string()));
      const std::string where = std::string(kind.name) + " to " + path.filename().string();
      EXPECT_EQ(r.code, 1) << where;
      EXPECT_EQ(r.err, "trigcourse: cannot write " + path.string() + ": Permission denied\n") << where;
      EXPECT_EQ(slurp(path), "old") << where;
      EXPECT_EQ(owner_of(path), uid) << where;
    }
    EXPECT_TRUE(s.hidden().empty()) << kind.name;
  }
}

// ----- links

TEST(Outputs, AFileWithOtherNamesIsWrittenInPlace) {
  for (const auto& kind : kOutputKinds) {
    Scratch s;
    file_with(s / "one", "old");
    fs::create_hard_link(s / "one", s / "two");
    const Ran r = run_in(s.dir, "", kind.args((s / "one").string()));
    ASSERT_EQ(r.code, 0) << kind.name << ": " << r.err;
    EXPECT_TRUE(fs::equivalent(s / "one", s / "two")) << kind.name;
    EXPECT_EQ(fs::hard_link_count(s / "one"), 2u) << kind.name;
    EXPECT_TRUE(slurp(s / "two").starts_with(kind.starts_with)) << kind.name;
    EXPECT_TRUE(s.hidden().empty()) << kind.name;
  }
}

// A link another user made in a sticky, world-writable folder is not
// followed, as the kernel's protected-symlinks rule has it: else anyone could
// point root's output at a file of root's.
TEST(Outputs, ALinkAnotherUserMadeInASharedFolderIsNotFollowed) {
  NEED_ORDINARY_USER(user);
  if (::getuid() != 0) GTEST_SKIP() << "needs root, to run as the one whose file the link points at";
  for (const auto& kind : kOutputKinds) {
    Scratch s;
    fs::create_directory(s / "shared");
    fs::create_directory(s / "plain");
    ASSERT_EQ(::chmod((s / "shared").c_str(), 01777), 0);
    ASSERT_EQ(::chmod((s / "plain").c_str(), 0755), 0);
    file_with(s / "secret", "secret");
    ASSERT_EQ(::chmod((s / "secret").c_str(), 0600), 0);
    const auto link = [&](const fs::path& at, uid_t uid) {
      fs::create_symlink(s / "secret", at);
      ASSERT_EQ(::lchown(at.c_str(), uid, uid == 0 ? 0 : user->gid), 0);
    };
    link(s / "shared/planted", user->uid);
    const Ran r = run_in(s.dir, "", kind.args((s / "shared/planted").string()));
    EXPECT_EQ(r.code, 1) << kind.name;
    EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << kind.name << ": " << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_EQ(slurp(s / "secret"), "secret") << kind.name;
    EXPECT_TRUE(fs::is_symlink(s / "shared/planted")) << kind.name;
    // Root's own link there, and the user's link in a folder that is not shared, are followed.
    for (const auto& [at, uid] : {std::pair{s / "shared/own", uid_t{0}}, std::pair{s / "plain/users", user->uid}}) {
      file_with(s / "secret", "secret");
      link(at, uid);
      const Ran followed = run_in(s.dir, "", kind.args(at.string()));
      EXPECT_EQ(followed.code, 0) << kind.name << " " << at << ": " << followed.err;
      EXPECT_TRUE(slurp(s / "secret").starts_with(kind.starts_with)) << kind.name << " " << at;
      EXPECT_TRUE(fs::is_symlink(at));
      EXPECT_EQ(mode_of(s / "secret"), 0600u);
    }
  }
}

// ----- across file systems

// A folder on another file system than the system's temporaries: a tmpfs
// the test mounts where it may, or /dev/shm where that is one.
struct OtherFileSystem {
  fs::path dir;
  bool mounted = false;
  explicit OtherFileSystem(const Scratch& s) {
    const fs::path at = s / "elsewhere";
    fs::create_directory(at);
    if (::mount("trigcourse", at.c_str(), "tmpfs", 0, "size=64m") == 0) {
      dir = at;
      mounted = true;
      return;
    }
    struct stat here, shm;
    if (::stat(s.dir.c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 && here.st_dev != shm.st_dev &&
        ::access("/dev/shm", W_OK) == 0) {
      dir = fs::path("/dev/shm") / ("trigcourse_elsewhere_" + std::to_string(::getpid()));
      fs::create_directory(dir);
    }
  }
  ~OtherFileSystem() {
    if (mounted) {
      ::umount(dir.c_str());
    } else if (!dir.empty()) {
      fs::remove_all(dir);
    }
  }
};

#define NEED_OTHER_FILE_SYSTEM(other, scratch)  \
  OtherFileSystem other(scratch);               \
  if (other.dir.empty()) GTEST_SKIP() << "no other file system to write to"

// The working directory on one file system and the output on another: the
// temporary file goes beside the output, where the rename can reach it.
TEST(Outputs, AreWrittenOnAnotherFileSystemThanTheWorkingDirectory) {
  Scratch s;
  NEED_OTHER_FILE_SYSTEM(other, s);
  for (const auto& kind : kOutputKinds) {
    for (const bool existing : {false, true}) {
      const fs::path out = other.dir / "out";
      fs::remove(out);
      if (existing) file_with(out, "old");
      const Ran r = run_in(s.dir, "", kind.args(out.string()));
      EXPECT_EQ(r.code, 0) << kind.name << (existing ? " over a file" : "") << ": " << r.err;
      EXPECT_TRUE(slurp(out).starts_with(kind.starts_with)) << kind.name;
      EXPECT_TRUE(s.hidden().empty()) << kind.name;
    }
  }
}

// Into a mount point, through a link to a folder on another file system,
// and as a new folder there.
TEST(PageExportCommand, WritesOnAnotherFileSystemThanTheWorkingDirectory) {
  Scratch s;
  NEED_OTHER_FILE_SYSTEM(other, s);
  fs::create_directory(other.dir / "linked");
  fs::create_symlink(other.dir / "linked", s / "link");
  for (const fs::path& dir : {other.dir, s / "link", other.dir / "new" / "pages"}) {
    const Ran r = run_in(s.dir, "", "--export-pages " + quoted(dir.string()));
    EXPECT_EQ(r.code, 0) << dir << ": " << r.err;
    EXPECT_TRUE(slurp(dir / "S01.png").starts_with("\x89PNG")) << dir;
    EXPECT_NE(slurp(dir / "index.html").find("S80"), std::string::npos) << dir;
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
  }
  EXPECT_TRUE(fs::is_symlink(s / "link"));
}

// ----- what is at the path

TEST(Outputs, AUnixSocketIsConnectedToAndWritten) {
  for (const auto& kind : kOutputKinds) {
    Scratch s;
    const std::string path = (s / "socket").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    std::string received;
    std::thread reader([&] {
      const int peer = ::accept(listener, nullptr, nullptr);
      char buf[4096];
      for (ssize_t n; peer >= 0 && (n = ::read(peer, buf, sizeof buf)) > 0;)
        received.append(buf, static_cast<std::size_t>(n));
      if (peer >= 0) ::close(peer);
    });
    const Ran r = run_in(s.dir, "", kind.args(path));
    if (r.code != 0) ::shutdown(listener, SHUT_RDWR);
    reader.join();
    ::close(listener);
    EXPECT_EQ(r.code, 0) << kind.name << ": " << r.err;
    EXPECT_TRUE(received.starts_with(kind.starts_with)) << kind.name;
    EXPECT_TRUE(fs::is_socket(path));
  }
  // A socket nobody listens at fails before the run.
  Scratch s;
  const std::string path = (s / "dead").string();
  const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(dead);
  const Ran r = run_in(s.dir, "", std::string(kToMenu) + " --dump --screenshot " + quoted(path));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "") << "the run went first";
  EXPECT_EQ(r.err, "trigcourse: cannot write " + path + ": Connection refused\n");
}

// Names in messages stay on one line, readable and short.
TEST(Outputs, NamesInMessagesAreEscapedAndCut) {
  const Ran control = run_in("/", "", std::string(kToMenu) + " --screenshot " + quoted("/nonexistent/a\nb\xff.png"));
  EXPECT_EQ(control.code, 1);
  EXPECT_EQ(control.err, "trigcourse: cannot write /nonexistent/a\\x0ab\\xff.png: no such folder\n");
  const std::string long_name = "/nonexistent/" + std::string(5000, 'n');
  const Ran cut = run_in("/", "", "--headless --keys " + quoted("shot:" + long_name));
  EXPECT_EQ(cut.code, 1);
  EXPECT_EQ(cut.err, "trigcourse: cannot write " + long_name.substr(0, 120) + "... (5013 bytes): File name too long\n");
}

// ----- what a killed run leaves

std::vector<std::string> temporaries_of(const Scratch& s, const std::string& base) {
  std::vector<std::string> names;
  for (const auto& n : s.hidden())
    if (n.starts_with("." + base + ".trigcourse-")) names.push_back(n);
  return names;
}

// After SIGKILL, which no program can answer, the next run that writes the
// same output removes what the killed one left; a live run's temporary and
// other hidden files stay.
TEST(Outputs, TheNextRunRemovesWhatAKilledRunLeft) {
  Scratch s;
  ASSERT_EQ(::mkfifo((s / "fifo").c_str(), 0600), 0);
  // The run blocks on the FIFO, which nobody reads, with the sound log's
  // temporary file made.
  const std::string cmd = "cd " + quoted(s.dir.string()) + " && exec " + TRIGCOURSE_BINARY + " " + kToMenu +
                          " --sound-log s.log --screenshot fifo >/dev/null 2>&1";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; i < 2000 && temporaries_of(s, "s.log").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto left = temporaries_of(s, "s.log");
  ASSERT_EQ(left.size(), 1u) << "the killed run left no temporary file to clean";
  // A temporary of a process that still runs (this test), and a file of another name.
  const std::string live = ".s.log.trigcourse-" + std::to_string(::getpid()) + "-abcdef";
  file_with(s / live, "live");
  file_with(s / ".s.log.other", "mine");
  const Ran r = run_in(s.dir, "", "--headless --keys Enter --sound-log s.log");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(s / left[0]));
  EXPECT_TRUE(fs::exists(s / live));
  EXPECT_TRUE(fs::exists(s / ".s.log.other"));
  EXPECT_TRUE(slurp(s / "s.log").starts_with("0 277.18"));
}


// ----- stop signals and closed pipes

// Starts trigcourse with its standard input and output on the given
// descriptors; returns its process id.
pid_t start(const fs::path& cwd, const std::string& args, int in, int out) {
  const std::string cmd = "cd " + quoted(cwd.string()) + " && exec " + TRIGCOURSE_BINARY + " " + args;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A signal the test's own caller ignores (a background job's interrupt)
    // would stay ignored in the run: the test sends them, so they start as usual.
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
    ::dup2(in, 0);
    ::dup2(out, 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// An interrupt, a terminate or a hang-up mid-run: every temporary file is
// removed, no output is put in place, and the run ends by the signal.
TEST(Outputs, AStopSignalLeavesNothingBehind) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    Scratch s;
    int script[2];
    ASSERT_EQ(::pipe(script), 0);
    const int null = ::open("/dev/null", O_WRONLY);
    // The script comes from a pipe the test keeps open, so the run waits for more.
    const pid_t pid = start(s.dir, "--headless /S --script - --sound-log s.log --wav s.wav --screenshot s.png", script[0], null);
    ::close(null);
    const std::string keys = "Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter a ";
    ASSERT_EQ(::write(script[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    for (int i = 0; i < 2000 && s.hidden().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(s.hidden().size(), 3u) << "the outputs' temporaries while the run goes";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, sig);
    int status = 0;
    // A run that does not end by the signal is a failure, not a hang.
    for (int i = 0; i < 1000 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    ::close(script[0]);
    ::close(script[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ", status " << status;
    EXPECT_TRUE(s.hidden().empty()) << "signal " << sig << ": " << (s.hidden().empty() ? "" : s.hidden()[0]);
    for (const char* name : {"s.log", "s.wav", "s.png"}) EXPECT_FALSE(fs::exists(s / name)) << name;
  }
}

// The export stopped part-way leaves its folder as it was and no staging folder.
TEST(PageExportCommand, AStopSignalLeavesNothingBehind) {
  Scratch s;
  fs::create_directory(s / "pages");
  file_with(s / "pages/S01.txt", "mine");
  bool stopped_in_time = false;
  for (int attempt = 0; attempt < 5 && !stopped_in_time; ++attempt) {
    const int null = ::open("/dev/null", O_RDWR);
    const pid_t pid = start(s.dir, "--export-pages pages", null, null);
    ::close(null);
    // Stopped as soon as its staging folder is there, then asked to end.
    for (int i = 0; i < 20000; ++i) {
      bool staging = false;
      for (const auto& e : fs::directory_iterator(s / "pages")) staging |= e.path().filename().string().starts_with(".");
      if (staging) {
        ::kill(pid, SIGSTOP);
        stopped_in_time = !fs::exists(s / "pages/index.html");
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!stopped_in_time) continue;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(s / "pages")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"S01.txt"});
    EXPECT_EQ(slurp(s / "pages/S01.txt"), "mine");
  }
  if (!stopped_in_time) GTEST_SKIP() << "the export ended before it could be stopped";
}

// Standard output closed by its reader (as "| head" does) is an error of
// that output: one line, exit 1; the run's other outputs are written whole.
TEST(Outputs, AClosedPipeIsExitOneWithALine) {
  Scratch s;
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);
  const int null = ::open("/dev/null", O_RDONLY);
  int err_pipe[2];
  ASSERT_EQ(::pipe(err_pipe), 0);
  // The menu refuses an x with its tone, so the log has a line.
  const std::string to_x = std::string(kToMenu, sizeof kToMenu - 2) + " x'";
  const std::string cmd = "cd " + quoted(s.dir.string()) + " && exec " + TRIGCOURSE_BINARY + " " + to_x +
                          " --dump --sound-log keep.log";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(null, 0);
    ::dup2(pipe_ends[1], 1);
    ::dup2(err_pipe[1], 2);
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  ::close(err_pipe[1]);
  std::string err;
  char buf[512];
  for (ssize_t n; (n = ::read(err_pipe[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<std::size_t>(n));
  ::close(err_pipe[0]);
  ::close(null);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(err, "trigcourse: cannot write standard output: Broken pipe\n");
  const Ran reference = run_in(s.dir, "", to_x + " --sound-log reference.log");
  ASSERT_EQ(reference.code, 0);
  EXPECT_EQ(slurp(s / "keep.log"), slurp(s / "reference.log"));
  EXPECT_FALSE(slurp(s / "keep.log").empty());
  EXPECT_TRUE(s.hidden().empty());
}

// ----- memory

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

// Under a limit of address space far below what reading a whole input
// would take, each run ends with its own exit code, never an abort.
TEST(Memory, EachRunEndsWithItsOwnCodeUnderALimit) {
#ifdef UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  Scratch s;
  {
    std::ofstream big(s / "token");
    big << "Enter ";
    for (int i = 0; i < 100; ++i) big << std::string(1 << 20, 'z');  // one token of 100 MB
  }
  {
    std::ofstream long_run(s / "long");
    // The title's jingles, then the main menu refusing key after key with its tone.
    long_run << "wait:250 Enter Enter Enter Enter Enter Enter Enter";
    for (int i = 0; i < 5000; ++i) long_run << " x";
  }
  const struct {
    const char* what;
    std::string args;
    int code;
    const char* err_starts;
  } cases[] = {
      {"an endless token", "--headless --script /dev/zero", 2, "trigcourse: bad script token 1: longer than 8192 bytes"},
      {"a token of 100 MB", "--headless --script token", 2, "trigcourse: bad script token 2: longer than 8192 bytes"},
      {"a WAV past 13.5 hours", std::string(kToMenu, sizeof kToMenu - 2) + " wait:99999999 x' --wav far.wav", 1,
       "trigcourse: cannot write far.wav: "},
      {"a long run with a WAV", "--headless --script long --wav long.wav --sound-log long.log", 0, ""},
  };
  for (const auto& c : cases) {
    const auto begun = std::chrono::steady_clock::now();
    const Ran r = run_in(s.dir, "ulimit -v 300000; exec", c.args);
    EXPECT_EQ(r.code, c.code) << c.what << ": " << r.err.substr(0, 300);
    EXPECT_TRUE(r.err.starts_with(c.err_starts)) << c.what << ": " << r.err.substr(0, 300);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(60)) << c.what;
  }
  EXPECT_FALSE(fs::exists(s / "far.wav"));
  EXPECT_GT(fs::file_size(s / "long.wav"), 44u + 2u * 44100 * 10);
  EXPECT_TRUE(s.hidden().empty());
}

}  // namespace
