// Writing what a run leaves behind to a path given on the command line,
// without ever putting another kind of file in its place: a regular file (or
// a new one) is written under a unique temporary name beside it and renamed
// over it, so it is never half-written; a device, FIFO, socket or terminal is
// written directly; a symlink is followed; "-" is standard output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // An output never committed leaves nothing behind.
  ~OutputFile();

  // On failure each returns false with a one-line reason naming the output.
  bool open(const std::string& path, std::string& error);
  bool write(std::string_view bytes, std::string& error);
  // Puts the written bytes in place of the file at the path.
  bool commit(std::string& error);

 private:
  void discard();
  bool fail(std::string& error, const std::string& why);

  std::string name_;  // as the user wrote it, for messages
  std::string target_, temp_;
  int fd_ = -1;
  bool owns_fd_ = false;
  bool failed_ = false;
};

// Writes the whole of `bytes` as the output at `path`.
bool write_output(const std::string& path, std::string_view bytes, std::string& error);
bool write_output(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Whether an output could be written at `path`, checked before a run so that
// a long run does not end in an output it cannot write. Opens nothing that
// could block (a FIFO without a reader).
bool can_write_output(const std::string& path, std::string& error);

// The name of an output in messages: "standard output" for "-".
std::string output_name(const std::string& path);

}  // namespace hosts
