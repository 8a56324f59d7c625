// Writing what a run leaves behind to a path given on the command line, the
// way the shell's ">" and careful tools write (see platform::Output): a
// regular file is replaced whole or not at all, keeping its owner and mode;
// a file the user may not write is refused; a device, FIFO or Unix socket is
// written directly; "-" is standard output. Messages name the output as the
// user wrote it, escaped and cut short.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/platform/files.h"

namespace hosts {

class OutputFile {
 public:
  // On failure each returns false with a one-line message naming the output.
  bool open(const std::string& path, std::string& error);
  bool write(std::string_view bytes, std::string& error);
  // Whether bytes already written can be written again (a file, not a stream).
  bool seekable() const { return out_.seekable(); }
  bool write_at(std::uint64_t offset, std::string_view bytes, std::string& error);
  // Puts the written bytes in place of the file at the path.
  bool commit(std::string& error);
  // Leaves nothing behind, as an output never committed does.
  void discard() { out_.discard(); }

 private:
  bool fail(std::string& error, const std::string& reason);

  std::string path_;
  platform::Output out_;
};

// Writes the whole of `bytes` as the output at `path`.
bool write_output(const std::string& path, std::string_view bytes, std::string& error);
bool write_output(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Whether an output could be written at `path`, checked before a run so that
// a long run does not end in an output it cannot write. Opens nothing that
// could block or be seen (a FIFO without a reader, a socket's listener).
bool can_write_output(const std::string& path, std::string& error);

// The name of an output in messages: "standard output" for "-", else the
// path escaped and cut short.
std::string output_name(const std::string& path);

}  // namespace hosts
