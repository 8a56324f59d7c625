#include "hosts/headless/headless_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>

#include "course/course.h"
#include "hosts/headless/output_file.h"
#include "hosts/headless/png_file.h"
#include "hosts/headless/wav_file.h"
#include "machine/display.h"

namespace hosts {

void HeadlessSession::run(const std::vector<std::string>& program_args) {
  const machine::RunEnded end = course::run(pc, program_args);
  exit_code = end.exit_code;
  message = end.message;
  host.collect_sounds(pc);
}

std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now, std::string& error) {
  return encode_png(machine::render_colours(pc, now), error);
}

std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now) {
  std::string error;
  return screenshot_png(pc, now, error);
}

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "cannot read script " + path + ": " + why;
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("it is a folder");
  const auto too_large = [&] { return fail("larger than " + std::to_string(kMaxScriptBytes >> 30) + " GB"); };
  text.clear();
  if (S_ISREG(st.st_mode)) {
    if (static_cast<std::uint64_t>(st.st_size) > kMaxScriptBytes) return too_large();
    text.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > kMaxScriptBytes) return too_large();
    text.append(buf, static_cast<std::size_t>(n));
  }
  // Editors on some systems begin a UTF-8 text with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return true;
}

int run_headless(const Options& o) {
  std::string script_text;
  std::string error;
  if (o.keys) script_text = *o.keys;
  if (o.script_file && !read_script_file(*o.script_file, script_text, error)) {
    std::cerr << "trigcourse: " << error << "\n";
    return 2;
  }
  std::set<std::string> shot_files;
  Script script;
  try {
    script = Script::from_text(std::move(script_text), [&](const ScriptToken& t) {
      if (t.kind == ScriptToken::Shot) shot_files.insert(t.file);
    });
  } catch (const ScriptError& e) {
    std::cerr << "trigcourse: " << e.message << "\n" << kUsage << "\n";
    return 2;
  }
  // Every output must be writable before anything runs.
  for (const auto* path : {&o.screenshot, &o.sound_log, &o.wav}) {
    if (*path && !can_write_output(**path, error)) {
      std::cerr << "trigcourse: " << error << "\n";
      return 1;
    }
  }
  for (const auto& file : shot_files) {
    if (!can_write_output(file, error)) {
      std::cerr << "trigcourse: " << error << "\n";
      return 1;
    }
  }

  auto session = std::make_unique<HeadlessSession>(std::move(script), o.adapter);
  // Only the WAV needs the whole timeline; the sound log is written as the run goes.
  session->host.keep_sounds = o.wav.has_value();
  // Each output that fails is named once; the run goes on and ends with exit 1.
  std::set<std::string> failed;
  const auto report = [&](const std::string& path, const std::string& err) {
    if (failed.insert(path).second) std::cerr << "trigcourse: " << err << "\n";
  };
  const auto write = [&](const std::string& path, const auto& bytes) {
    std::string err;
    if (!write_output(path, bytes, err)) report(path, err);
  };
  const auto write_png = [&](const std::string& path) {
    std::string err;
    const auto png = screenshot_png(session->pc, session->host.now(), err);
    if (png.empty()) return report(path, "cannot write " + output_name(path) + ": " + err);
    write(path, png);
  };
  session->host.on_dump = [&](const machine::Machine& pc) { write("-", machine::screen_text(pc)); };
  session->host.on_shot = [&](const machine::Machine&, const std::string& file) { write_png(file); };
  OutputFile log_file;
  std::string log_lines;
  bool log_ok = false;
  const auto flush_log = [&] {
    std::string err;
    if (log_ok && !log_file.write(log_lines, err)) {
      report(*o.sound_log, err);
      log_ok = false;
    }
    log_lines.clear();
  };
  if (o.sound_log) {
    log_ok = log_file.open(*o.sound_log, error);
    if (!log_ok) report(*o.sound_log, error);
    session->host.on_sounds = [&](const std::vector<machine::Sound>& played) {
      log_lines += sound_log(played);
      if (log_lines.size() >= std::size_t{1} << 16) flush_log();
    };
  }
  session->run(o.program_args);

  if (o.dump) write("-", machine::screen_text(session->pc));
  if (o.screenshot) write_png(*o.screenshot);
  if (o.sound_log) {
    flush_log();
    if (log_ok && !log_file.commit(error)) report(*o.sound_log, error);
  }
  if (o.wav) {
    static const std::vector<machine::Sound> kSilence;
    if (!write_wav(*o.wav, o.mute ? kSilence : session->host.sounds(), kWavRate, error)) report(*o.wav, error);
  }
  if (!session->message.empty()) std::cerr << "trigcourse: " << session->message << "\n";
  if (!failed.empty() && session->exit_code == 0) return 1;
  return session->exit_code;
}

}  // namespace hosts
