/*
 * Adds one thing to platform::Output: a failure message that names the output. The open, write,
 * write_at and commit methods let the platform call fill a local reason, and on false they go
 * through fail, which builds the message and drops the output. write_output chains open, write and
 * commit with &&, so the first failure ends it and its message is the one returned.
 */
#include "hosts/headless/output_file.h"

#include "hosts/printable_text.h"

namespace hosts {
namespace {

// Names longer than this are cut in messages.
constexpr std::size_t kShownName = 120;

}  // namespace

std::string output_name(const std::string& path) { return path == "-" ? "standard output" : printable(path, kShownName); }

// Returns false itself, so callers can chain it after ||. The message reads path_, which is why
// open stores the path before trying to open it.
bool OutputFile::fail(std::string& error, const std::string& reason) {
  error = "cannot write " + output_name(path_) + ": " + reason;
  out_.discard();
  return false;
}

bool OutputFile::open(const std::string& path, std::string& error) {
  path_ = path;
  std::string reason;
  return out_.open(path, reason) || fail(error, reason);
}

bool OutputFile::write(std::string_view bytes, std::string& error) {
  std::string reason;
  return out_.write(bytes, reason) || fail(error, reason);
}

bool OutputFile::write_at(std::uint64_t offset, std::string_view bytes, std::string& error) {
  std::string reason;
  return out_.write_at(offset, bytes, reason) || fail(error, reason);
}

bool OutputFile::commit(std::string& error) {
  std::string reason;
  return out_.commit(reason) || fail(error, reason);
}

bool write_output(const std::string& path, std::string_view bytes, std::string& error) {
  OutputFile out;
  return out.open(path, error) && out.write(bytes, error) && out.commit(error);
}

bool write_output(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  return write_output(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool can_write_output(const std::string& path, std::string& error) {
  std::string reason;
  if (platform::check_output(path, reason)) return true;
  error = "cannot write " + output_name(path) + ": " + reason;
  return false;
}

}  // namespace hosts
