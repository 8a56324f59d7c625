#include "hosts/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosts {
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

// The path a chain of symlinks ends at (which need not exist yet: writing
// through a dangling link creates its target, as the shell's ">" does).
bool follow_links(const std::string& path, std::string& target, int& err) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size());
    if (n < 0) {
      err = errno;
      return false;
    }
    std::string link(buf.data(), static_cast<std::size_t>(n));
    target = link.starts_with('/') ? link : folder_of(target) + "/" + link;
  }
  err = ELOOP;
  return false;
}

bool is_file_name(const std::string& path) { return !path.empty() && !base_of(path).empty(); }

}  // namespace

std::string output_name(const std::string& path) { return path == "-" ? "standard output" : path; }

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (owns_fd_ && fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  fd_ = -1;
  owns_fd_ = false;
  temp_.clear();
}

bool OutputFile::fail(std::string& error, const std::string& why) {
  error = "cannot write " + name_ + ": " + why;
  failed_ = true;
  discard();
  return false;
}

bool OutputFile::open(const std::string& path, std::string& error) {
  discard();
  failed_ = false;
  name_ = output_name(path);
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    return true;
  }
  if (!is_file_name(path)) return fail(error, "not a file name");
  int err = 0;
  if (!follow_links(path, target_, err)) return fail(error, std::strerror(err));
  struct stat st;
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return fail(error, std::strerror(errno));
  if (exists && S_ISDIR(st.st_mode)) return fail(error, "it is a folder");
  if (exists && !S_ISREG(st.st_mode)) {
    // A device, FIFO, socket or terminal takes the bytes as they come.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return fail(error, std::strerror(errno));
    owns_fd_ = true;
    return true;
  }
  std::string temp = folder_of(target_) + "/." + base_of(target_) + ".XXXXXX";
  fd_ = ::mkstemp(temp.data());
  if (fd_ < 0) return fail(error, std::strerror(errno));
  owns_fd_ = true;
  temp_ = temp;
  // The file keeps the mode it had, or gets the one a new file would.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
    if (::geteuid() == 0 && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Root keeps the owner where it can; a file system without owners is no reason to fail.
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) return fail(error, std::strerror(errno));
  return true;
}

bool OutputFile::write(std::string_view bytes, std::string& error) {
  if (failed_ || fd_ < 0) return fail(error, "not open");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(error, std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (failed_ || fd_ < 0) return fail(error, "not open");
  if (owns_fd_) {
    const int fd = fd_;
    fd_ = -1;
    owns_fd_ = false;
    if (::close(fd) != 0) return fail(error, std::strerror(errno));
  }
  fd_ = -1;
  if (!temp_.empty()) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(error, std::strerror(errno));
    temp_.clear();
  }
  return true;
}

bool write_output(const std::string& path, std::string_view bytes, std::string& error) {
  OutputFile out;
  return out.open(path, error) && out.write(bytes, error) && out.commit(error);
}

bool write_output(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  return write_output(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool can_write_output(const std::string& path, std::string& error) {
  if (path == "-") return true;
  const std::string name = output_name(path);
  const auto fail = [&](const std::string& why) {
    error = "cannot write " + name + ": " + why;
    return false;
  };
  if (!is_file_name(path)) return fail("not a file name");
  std::string target;
  int err = 0;
  if (!follow_links(path, target, err)) return fail(std::strerror(err));
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (!S_ISREG(st.st_mode)) return ::access(target.c_str(), W_OK) == 0 || fail(std::strerror(errno));
  } else if (errno != ENOENT) {
    return fail(std::strerror(errno));
  }
  const std::string folder = folder_of(target);
  if (::stat(folder.c_str(), &st) != 0) return fail("no such folder " + folder);
  if (!S_ISDIR(st.st_mode)) return fail(folder + " is not a folder");
  // Make the temporary file the write will need: the one sure test, for
  // root as for anyone, on any file system.
  std::string temp = folder + "/." + base_of(target) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(std::strerror(errno));
  ::close(fd);
  ::unlink(temp.c_str());
  return true;
}

}  // namespace hosts
