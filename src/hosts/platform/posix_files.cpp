// The files seam on a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "hosts/platform/files.h"
#include "hosts/platform/signals.h"

namespace platform {
namespace {

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool fail(std::string& reason, const std::string& why) {
  reason = why;
  return false;
}

bool fail_errno(std::string& reason) { return fail(reason, std::strerror(errno)); }

const char kInterrupted[] = "interrupted";

// The temporaries of a run beside BASE are named .BASE.trigcourse-PID-XXXXXX,
// so a later run can tell whose they were.
std::string temp_prefix(const std::string& base) { return "." + base + ".trigcourse-"; }

// When this run began: temporaries older than it are not its own.
const struct timespec kRunStart = [] {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

bool before_run(const struct timespec& t) {
  return t.tv_sec < kRunStart.tv_sec || (t.tv_sec == kRunStart.tv_sec && t.tv_nsec < kRunStart.tv_nsec);
}

// Removes the files of a staging folder (which holds nothing else) and the folder.
void remove_flat_folder_at(int parent, const char* name) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    if (DIR* d = ::fdopendir(fd)) {
      std::vector<std::string> names;
      while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
      for (const auto& n : names) ::unlinkat(::dirfd(d), n.c_str(), 0);
      ::closedir(d);
    } else {
      ::close(fd);
    }
  }
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Removes what a killed run left beside BASE in `folder`: this user's
// temporaries of a process that no longer runs, made before this run.
void remove_stale_temporaries(const std::string& folder, const std::string& base) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  const std::string prefix = temp_prefix(base);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());  // PID-XXXXXX
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != 6) continue;
    int pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (ec != std::errc() || end != rest.data() + dash || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (st.st_uid != ::geteuid() || !before_run(st.st_mtim)) continue;
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) stale.emplace_back(e->d_name);
  }
  for (const auto& name : stale) {
    struct stat st;
    if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      remove_flat_folder_at(::dirfd(d), name.c_str());
    } else {
      ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
  }
  ::closedir(d);
}

// A new temporary file of this run, readable and writable by the user
// alone while it is written: .BASE.trigcourse-PID-XXXXXX in `folder`.
int make_temp(const std::string& folder, const std::string& base, std::string& temp) {
  temp = folder + "/" + temp_prefix(base) + std::to_string(::getpid()) + "-XXXXXX";
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

// The kernel's protected-symlinks rule: a link in a sticky, world-writable
// folder is followed only by its owner or when the folder's owner made it.
bool may_follow(const std::string& link_path, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat folder;
  if (::stat(folder_of(link_path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || folder.st_uid == link.st_uid;
}

const char kForeignLink[] = "Permission denied (a link another user made in a shared folder)";

bool may_write(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// How an output at a path is written.
enum class Way {
  StandardOutput,
  NewFile,  // staged beside, renamed into place
  Replace,  // the same, keeping the owner and mode of the file it replaces
  InPlace,  // staged, then copied into the existing file (or through the link)
  Fifo,
  Device,
  Socket,
};

struct Plan {
  Way way = Way::NewFile;
  struct stat target {};
  bool create = false;  // InPlace through a dangling link: the target is made
};

// What writing `path` takes, checked as far as can be without writing.
bool plan_output(const std::string& path, Plan& plan, std::string& reason) {
  if (path == "-") {
    plan.way = Way::StandardOutput;
    return true;
  }
  if (path.empty() || base_of(path).empty()) return fail(reason, "not a file name");
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail_errno(reason);
    struct stat folder;
    if (::stat(folder_of(path).c_str(), &folder) != 0) return fail(reason, errno == ENOENT ? "no such folder" : std::strerror(errno));
    if (!S_ISDIR(folder.st_mode)) return fail(reason, "not in a folder");
    if (::faccessat(AT_FDCWD, folder_of(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return fail_errno(reason);
    plan.way = Way::NewFile;
    return true;
  }
  bool through_link = false;
  if (S_ISLNK(st.st_mode)) {
    if (!may_follow(path, st)) return fail(reason, kForeignLink);
    through_link = true;
    if (::stat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return fail_errno(reason);
      // A dangling link: its target is made, as the shell's ">" makes it.
      plan.way = Way::InPlace;
      plan.create = true;
      return true;
    }
  }
  plan.target = st;
  if (S_ISDIR(st.st_mode)) return fail(reason, "it is a folder");
  if (!S_ISREG(st.st_mode)) {
    plan.way = S_ISSOCK(st.st_mode) ? Way::Socket : S_ISFIFO(st.st_mode) ? Way::Fifo : Way::Device;
    return may_write(path) || fail_errno(reason);
  }
  if (!may_write(path)) return fail_errno(reason);
  plan.way = (through_link || st.st_nlink > 1) ? Way::InPlace : Way::Replace;
  return true;
}

// Writes all of `bytes` to `fd`; a stop signal ends the wait of a blocked write.
bool write_all(int fd, std::string_view bytes, bool socket, std::string& reason) {
  while (!bytes.empty()) {
    const ssize_t n = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                             : ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR && stop_signal() == 0) continue;
      return errno == EINTR ? fail(reason, kInterrupted) : fail_errno(reason);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool connect_socket(const std::string& path, int& fd, std::string& reason) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return fail(reason, "the socket's name is too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return fail_errno(reason);
  while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno == EINTR && stop_signal() == 0) continue;
    const int err = errno;
    ::close(fd);
    fd = -1;
    errno = err;
    return err == EINTR ? fail(reason, kInterrupted) : fail_errno(reason);
  }
  return true;
}

std::string temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

struct Output::State {
  std::string path;
  Plan plan;
  int fd = -1;            // the temporary file, or the stream
  std::string temp;       // the temporary file's path; empty when none
  mode_t mode = 0;        // of the file put in place (Replace, NewFile)
  bool failed = false;
  bool fifo_waiting = false;

  bool owns_fd() const { return fd >= 0 && plan.way != Way::StandardOutput; }
};

Output::Output() = default;
Output::~Output() { discard(); }

void Output::discard() {
  if (!state_) return;
  if (state_->owns_fd()) ::close(state_->fd);
  if (!state_->temp.empty()) ::unlink(state_->temp.c_str());
  state_.reset();
}

bool Output::open(const std::string& path, std::string& reason) {
  discard();
  auto s = std::make_unique<State>();
  s->path = path;
  if (!plan_output(path, s->plan, reason)) return false;
  const std::string folder = folder_of(path), base = base_of(path);
  switch (s->plan.way) {
    case Way::StandardOutput:
      s->fd = STDOUT_FILENO;
      break;
    case Way::Fifo:
      s->fifo_waiting = true;
      break;
    case Way::Device:
      s->fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (s->fd < 0) return fail_errno(reason);
      break;
    case Way::Socket:
      if (!connect_socket(path, s->fd, reason)) return false;
      break;
    case Way::NewFile: {
      remove_stale_temporaries(folder, base);
      s->fd = make_temp(folder_of(path), base_of(path), s->temp);
      if (s->fd < 0) {
        s->temp.clear();
        return fail_errno(reason);
      }
      const mode_t mask = ::umask(0);
      ::umask(mask);
      s->mode = 0666 & ~mask;
      break;
    }
    case Way::Replace: {
      remove_stale_temporaries(folder, base);
      s->fd = make_temp(folder_of(path), base_of(path), s->temp);
      if (s->fd < 0) {
        // A file the user may write in a folder they may not: written in place.
        s->temp.clear();
        s->plan.way = Way::InPlace;
        break;
      }
      s->mode = s->plan.target.st_mode & 07777;
      const struct stat& t = s->plan.target;
      if ((t.st_uid != ::geteuid() || t.st_gid != ::getegid()) && ::fchown(s->fd, t.st_uid, t.st_gid) != 0) {
        // The owner cannot be kept by a new file: the bytes go into the old one.
        s->plan.way = Way::InPlace;
      }
      break;
    }
    case Way::InPlace:
      break;
  }
  if (s->plan.way == Way::InPlace && s->fd < 0) {
    remove_stale_temporaries(folder, base);
    s->fd = make_temp(folder, base, s->temp);
    // Beside the path where its folder may be written, else among the
    // system's temporaries: the bytes are copied, not renamed.
    if (s->fd < 0) s->fd = make_temp(temp_folder(), base, s->temp);
    if (s->fd < 0) {
      s->temp.clear();
      return fail_errno(reason);
    }
  }
  state_ = std::move(s);
  return true;
}

bool Output::seekable() const {
  return state_ && !state_->temp.empty();
}

bool Output::write(std::string_view bytes, std::string& reason) {
  if (!state_ || state_->failed) return fail(reason, "not open");
  State& s = *state_;
  if (s.fifo_waiting) {
    // Opening a FIFO waits for its reader; a stop signal ends the wait.
    while ((s.fd = ::open(s.path.c_str(), O_WRONLY | O_CLOEXEC)) < 0) {
      if (errno == EINTR && stop_signal() == 0) continue;
      s.failed = true;
      return errno == EINTR ? fail(reason, kInterrupted) : fail_errno(reason);
    }
    s.fifo_waiting = false;
  }
  if (!write_all(s.fd, bytes, s.plan.way == Way::Socket, reason)) {
    s.failed = true;
    return false;
  }
  return true;
}

bool Output::write_at(std::uint64_t offset, std::string_view bytes, std::string& reason) {
  if (!seekable() || state_->failed) return fail(reason, "not open");
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(state_->fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR && stop_signal() == 0) continue;
      state_->failed = true;
      return fail_errno(reason);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

namespace {

// Copies the staged bytes into the file at the path (through a link, or
// to a file other names share), then flushes it to disk.
bool copy_in_place(int staged, const std::string& path, bool create, std::string& reason) {
  const int flags = O_WRONLY | O_TRUNC | O_CLOEXEC | (create ? O_CREAT : 0);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return fail_errno(reason);
  char buffer[1 << 16];
  off_t at = 0;
  bool ok = true;
  while (ok) {
    const ssize_t n = ::pread(staged, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = fail_errno(reason);
    if (n <= 0) break;
    ok = write_all(fd, std::string_view(buffer, static_cast<std::size_t>(n)), false, reason);
    at += n;
  }
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = fail_errno(reason);
  if (::close(fd) != 0 && ok) ok = fail_errno(reason);
  return ok;
}

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool Output::commit(std::string& reason) {
  if (!state_ || state_->failed) return fail(reason, "not open");
  State& s = *state_;
  if (s.fifo_waiting && !write({}, reason)) return false;
  bool ok = true;
  switch (s.plan.way) {
    case Way::StandardOutput:
      break;
    case Way::Fifo:
    case Way::Device:
    case Way::Socket:
      if (::close(s.fd) != 0) ok = fail_errno(reason);
      s.fd = -1;
      break;
    case Way::NewFile:
    case Way::Replace:
      // Flushed to disk before the rename, so a crash leaves the old file or
      // the whole new one.
      if (::fchmod(s.fd, s.mode) != 0 || ::fsync(s.fd) != 0) ok = fail_errno(reason);
      if (::close(s.fd) != 0 && ok) ok = fail_errno(reason);
      s.fd = -1;
      if (ok && ::rename(s.temp.c_str(), s.path.c_str()) != 0) ok = fail_errno(reason);
      if (ok) {
        s.temp.clear();
        sync_folder(folder_of(s.path));
      }
      break;
    case Way::InPlace:
      ok = copy_in_place(s.fd, s.path, s.plan.create, reason);
      break;
  }
  if (!ok) {
    s.failed = true;
    discard();
    return false;
  }
  discard();  // closes and removes the staged copy, if any
  return true;
}

bool check_output(const std::string& path, std::string& reason) {
  Plan plan;
  if (!plan_output(path, plan, reason)) return false;
  if (plan.way != Way::NewFile && plan.way != Way::Replace) return true;
  // Make the temporary file the write will need: the one sure test, for
  // root as for anyone, on any file system.
  std::string temp;
  const int fd = make_temp(folder_of(path), base_of(path), temp);
  if (fd < 0) {
    // A file the user may write is written in place where its folder is shut.
    return plan.way == Way::Replace || fail_errno(reason);
  }
  ::close(fd);
  ::unlink(temp.c_str());
  return true;
}

std::string file_key(const std::string& path) {
  if (path == "-" || path.empty()) return "";
  const auto key = [](const struct stat& st) { return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino); };
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::stat(at.c_str(), &st) == 0) return S_ISCHR(st.st_mode) ? "" : key(st);
    if (errno != ENOENT) return "";
    // A dangling link names the file that writing through it makes.
    char target[4096];
    const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof target) {
      if (::stat(folder_of(at).c_str(), &st) != 0) return "";
      return key(st) + "/" + base_of(at);
    }
    const std::string link(target, static_cast<std::size_t>(n));
    at = link.starts_with('/') ? link : folder_of(at) + "/" + link;
  }
  return "";
}

// ----- inputs

struct Input::State {
  int fd = -1;
  bool owned = false;
  bool regular = false;
};

Input::Input() = default;
Input::~Input() {
  if (state_ && state_->owned) ::close(state_->fd);
}

bool Input::open(const std::string& path, std::string& reason) {
  auto s = std::make_unique<State>();
  if (path == "-") {
    s->fd = STDIN_FILENO;
  } else {
    s->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (s->fd < 0) return fail_errno(reason);
    s->owned = true;
  }
  struct stat st;
  if (::fstat(s->fd, &st) != 0) {
    const int err = errno;
    if (s->owned) ::close(s->fd);
    return fail(reason, std::strerror(err));
  }
  if (S_ISDIR(st.st_mode)) {
    if (s->owned) ::close(s->fd);
    return fail(reason, "it is a folder");
  }
  s->regular = S_ISREG(st.st_mode);
  if (state_ && state_->owned) ::close(state_->fd);
  state_ = std::move(s);
  return true;
}

long Input::read(char* buffer, std::size_t size, std::string& reason) {
  if (!state_) {
    reason = "not open";
    return -1;
  }
  while (true) {
    const ssize_t n = ::read(state_->fd, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR && stop_signal() == 0) continue;
    if (errno == EINTR) reason = kInterrupted;
    else reason = std::strerror(errno);
    return -1;
  }
}

bool Input::rewindable() const { return state_ && state_->regular; }

bool Input::rewind(std::string& reason) {
  if (!rewindable()) return fail(reason, "cannot be read again");
  return ::lseek(state_->fd, 0, SEEK_SET) == 0 || fail_errno(reason);
}

// ----- a folder of files

struct FolderOutput::State {
  std::string dir;      // the folder, without trailing slashes
  std::string staging;  // the hidden folder the files are written into
  bool make = false;    // the folder is made by the commit
  std::vector<std::string> names;
};

FolderOutput::FolderOutput() = default;

FolderOutput::~FolderOutput() {
  if (!state_ || state_->staging.empty()) return;
  for (const auto& name : state_->names) ::unlink((state_->staging + "/" + name).c_str());
  ::rmdir(state_->staging.c_str());
}

namespace {

// Makes `folder` and the folders above it, as "mkdir -p" does.
bool make_folders(const std::string& folder, std::string& reason) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) || fail(reason, "not in a folder");
  if (errno != ENOENT) return fail_errno(reason);
  if (const std::string up = folder_of(folder); up != folder && !make_folders(up, reason)) return false;
  return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST || fail_errno(reason);
}

}  // namespace

bool FolderOutput::open(const std::string& dir_name, std::string& reason) {
  auto s = std::make_unique<State>();
  std::string dir = dir_name;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty()) return fail(reason, "not a folder name");
  s->dir = dir;
  struct stat st;
  std::string base;
  std::string where;
  if (::lstat(dir.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail_errno(reason);
    // A new folder: staged beside it, where its name will be.
    if (!make_folders(folder_of(dir), reason)) return false;
    s->make = true;
    where = folder_of(dir);
    base = base_of(dir);
  } else {
    if (S_ISLNK(st.st_mode) && !may_follow(dir, st)) return fail(reason, kForeignLink);
    if (::stat(dir.c_str(), &st) != 0) return fail_errno(reason);
    if (!S_ISDIR(st.st_mode)) return fail(reason, "it is not a folder");
    // Inside the folder: the same file system as the files it will hold.
    where = dir;
    base = "export";
  }
  remove_stale_temporaries(where, base);
  s->staging = where + "/" + temp_prefix(base) + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(s->staging.data())) return fail_errno(reason);
  state_ = std::move(s);
  return true;
}

bool FolderOutput::add(const std::string& name, std::string_view bytes, std::string& reason) {
  if (!state_) return fail(reason, "not open");
  if (stop_signal() != 0) return fail(reason, kInterrupted);
  const std::string path = state_->staging + "/" + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail_errno(reason);
  state_->names.push_back(name);
  bool ok = write_all(fd, bytes, false, reason);
  if (ok && ::fsync(fd) != 0) ok = fail_errno(reason);
  if (::close(fd) != 0 && ok) ok = fail_errno(reason);
  return ok;
}

bool FolderOutput::commit(std::string& reason) {
  if (!state_) return fail(reason, "not open");
  State& s = *state_;
  if (stop_signal() != 0) return fail(reason, kInterrupted);
  if (s.make) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A folder made for the export gets the mode any new folder gets.
    if (::chmod(s.staging.c_str(), 0777 & ~mask) != 0) return fail_errno(reason);
    if (::rename(s.staging.c_str(), s.dir.c_str()) != 0) return fail_errno(reason);
    s.staging.clear();
    sync_folder(folder_of(s.dir));
    return true;
  }
  // Every file the export replaces is checked before any is moved: a file
  // replaced keeps its mode, and one that renaming would change otherwise
  // (a link, a file with other names or another owner) stops the export.
  for (const auto& name : s.names) {
    const std::string target = s.dir + "/" + name;
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return fail(reason, name + ": " + std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return fail(reason, name + " is a folder");
    if (S_ISLNK(st.st_mode)) return fail(reason, name + " is a link");
    if (!S_ISREG(st.st_mode)) return fail(reason, name + " is not a regular file");
    if (st.st_nlink > 1) return fail(reason, name + " has other names (hard links)");
    if (!may_write(target)) return fail(reason, name + ": " + std::strerror(errno));
    if (st.st_uid != ::geteuid() && ::geteuid() != 0) return fail(reason, name + " belongs to another user");
    const std::string staged = s.staging + "/" + name;
    if (::chmod(staged.c_str(), st.st_mode & 07777) != 0) return fail(reason, name + ": " + std::strerror(errno));
    if (::geteuid() == 0 && ::chown(staged.c_str(), st.st_uid, st.st_gid) != 0) {
      // A file system without owners is no reason to fail.
    }
  }
  for (const auto& name : s.names) {
    if (::rename((s.staging + "/" + name).c_str(), (s.dir + "/" + name).c_str()) != 0)
      return fail(reason, name + ": " + std::strerror(errno));
  }
  s.names.clear();
  ::rmdir(s.staging.c_str());
  s.staging.clear();
  sync_folder(s.dir);
  return true;
}

}  // namespace platform
