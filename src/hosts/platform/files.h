// The operating system's files as the hosts use them: outputs written the
// way the shell's ">" and careful tools write them, inputs read as streams,
// and a folder of files moved into place only when all are written. This
// header holds no system's types; each system has one implementation file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// An output at a path given by the user, or "-" for standard output.
//
// A regular file is written under a temporary name beside it (or a new file
// beside where it will be) and renamed over it once flushed to disk, so it is
// never seen half-written and keeps its owner and mode. Where renaming would
// change what other names see (a symlink, a file with more than one hard
// link, a file whose owner could not be kept), the bytes are staged the same
// way and then copied into the existing file. A device or a FIFO is written
// directly; a Unix socket is connected to and written. An existing file the
// user may not write is refused, and a symlink is followed only where the
// kernel's protected-symlinks rule would follow it. Temporaries that a killed
// run left beside the path are removed when the path is next written.
class Output {
 public:
  Output();
  ~Output();  // an output never committed leaves nothing behind
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Each returns false with the reason (as the system words it) on failure.
  // A FIFO is opened at the first write, since opening one waits for a reader.
  bool open(const std::string& path, std::string& reason);
  bool write(std::string_view bytes, std::string& reason);
  // Whether bytes already written can be written again (a file, not a stream).
  bool seekable() const;
  bool write_at(std::uint64_t offset, std::string_view bytes, std::string& reason);
  // Puts what was written in place of the file at the path.
  bool commit(std::string& reason);
  void discard();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether an output could be written at `path`, without opening anything
// that could block or be seen (a FIFO's reader, a socket's listener).
bool check_output(const std::string& path, std::string& reason);

// A key for the file a path names: equal keys for two paths mean one file
// (the same device and inode, or, for a file yet to be made, the same name
// in the same folder). Empty where nothing can be said. Character devices,
// which take any number of writers as a terminal does, give an empty key.
std::string file_key(const std::string& path);

// A file or standard output ("-") read as a stream.
class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  bool open(const std::string& path, std::string& reason);
  // Up to `size` bytes; 0 at the end; -1 with a reason on failure.
  long read(char* buffer, std::size_t size, std::string& reason);
  // Whether the input is a regular file, which can be read again from its start.
  bool rewindable() const;
  bool rewind(std::string& reason);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A folder of files written together: staged in a new hidden folder (inside
// the folder when it exists, so a mount point or a link to another file
// system works; beside it when it is made) and moved in only when every file
// is written.
class FolderOutput {
 public:
  FolderOutput();
  ~FolderOutput();  // a folder never committed leaves nothing behind
  FolderOutput(const FolderOutput&) = delete;
  FolderOutput& operator=(const FolderOutput&) = delete;

  bool open(const std::string& dir, std::string& reason);
  bool add(const std::string& name, std::string_view bytes, std::string& reason);
  bool commit(std::string& reason);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
