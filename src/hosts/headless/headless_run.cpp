#include "hosts/headless/headless_run.h"

#include <iostream>
#include <set>

#include "course/course.h"
#include "hosts/headless/output_file.h"
#include "hosts/headless/png_file.h"
#include "hosts/headless/wav_file.h"
#include "hosts/platform/files.h"
#include "hosts/platform/signals.h"
#include "machine/display.h"

namespace hosts {

void HeadlessSession::run(const std::vector<std::string>& program_args, const std::string& edition) {
  try {
    const machine::RunEnded end = course::run(pc, program_args, edition);
    exit_code = end.exit_code;
    message = end.message;
  } catch (const ScriptError& e) {
    // A bad token of a script read from a stream, reached as the run went.
    exit_code = 2;
    message = e.message;
    script_failed = true;
  }
  try {
    host.collect_sounds(pc);
  } catch (const machine::RunEnded&) {
    // The last sounds passed what an output holds; it has said so.
  }
}

std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now, std::string& error) {
  return encode_png(machine::render_colours(pc, now), error);
}

std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now) {
  std::string error;
  return screenshot_png(pc, now, error);
}

namespace {

// Two outputs, or an output and the script, that name one file would
// destroy each other; so would two outputs on standard output.
bool same_files_refused(const Options& o, const std::set<std::string>& shot_files, bool dumps, std::string& error) {
  std::vector<std::pair<std::string, std::string>> outputs;  // what asks for it, the path
  if (o.screenshot) outputs.emplace_back("--screenshot", *o.screenshot);
  if (o.sound_log) outputs.emplace_back("--sound-log", *o.sound_log);
  if (o.wav) outputs.emplace_back("--wav", *o.wav);
  for (const auto& file : shot_files) outputs.emplace_back("shot:", file);
  const auto named = [](const std::pair<std::string, std::string>& p) {
    return p.first == "shot:" ? "shot:" + output_name(p.second) : p.first + " " + output_name(p.second);
  };
  int on_standard_output = dumps ? 1 : 0;
  for (const auto& out : outputs) on_standard_output += out.second == "-";
  if (on_standard_output > 1) {
    error = "only one output can go to standard output";
    return true;
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].second == "-") continue;
    const std::string key = platform::file_key(outputs[i].second);
    if (o.script_file && *o.script_file != "-" &&
        (*o.script_file == outputs[i].second || (!key.empty() && key == platform::file_key(*o.script_file)))) {
      error = named(outputs[i]) + " would overwrite the script";
      return true;
    }
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (outputs[i].second == outputs[j].second || (!key.empty() && key == platform::file_key(outputs[j].second))) {
        error = named(outputs[i]) + " and " + named(outputs[j]) + " are the same file";
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int run_headless(const Options& o) {
  std::string error;
  std::set<std::string> shot_files;
  bool dumps = o.dump;
  const auto check = [&](const ScriptToken& t) {
    if (t.kind == ScriptToken::Shot) shot_files.insert(t.file);
    if (t.kind == ScriptToken::Dump) dumps = true;
  };
  Script script;
  try {
    if (o.keys) script = Script::from_text(*o.keys, check);
    if (o.script_file) script = Script::from_file(*o.script_file, check);
  } catch (const ScriptError& e) {
    if (platform::stop_signal()) return 1;
    std::cerr << "trigcourse: " << e.message << "\n";
    if (e.message.starts_with("bad script token")) std::cerr << kUsage << "\n";
    return 2;
  }
  if (same_files_refused(o, shot_files, dumps, error)) {
    std::cerr << "trigcourse: " << error << "\n" << kUsage << "\n";
    return 2;
  }
  // Every output is opened, or checked, before anything runs.
  OutputFile screenshot, log_file;
  WavWriter wav(kWavRate);
  const auto open_failed = [&](bool ok) {
    if (!ok && !platform::stop_signal()) std::cerr << "trigcourse: " << error << "\n";
    return !ok;
  };
  if (o.screenshot && open_failed(screenshot.open(*o.screenshot, error))) return 1;
  if (o.sound_log && open_failed(log_file.open(*o.sound_log, error))) return 1;
  if (o.wav && open_failed(wav.open(*o.wav, error))) return 1;
  for (const auto& file : shot_files)
    if (open_failed(can_write_output(file, error))) return 1;

  auto session = std::make_unique<HeadlessSession>(std::move(script), o.adapter);
  // No output needs the whole timeline: the log and the WAV are written as the run goes.
  session->host.keep_sounds = false;
  // Each output that fails is named once; the run goes on and ends with exit 1.
  std::set<std::string> failed;
  const auto report = [&](const std::string& path, const std::string& err) {
    if (failed.insert(path).second && !platform::stop_signal()) std::cerr << "trigcourse: " << err << "\n";
  };
  const auto write = [&](const std::string& path, const auto& bytes) {
    std::string err;
    if (!write_output(path, bytes, err)) report(path, err);
  };
  const auto png_of_screen = [&](const std::string& path, std::vector<std::uint8_t>& png) {
    std::string err;
    png = screenshot_png(session->pc, session->host.now(), err);
    if (png.empty()) report(path, "cannot write " + output_name(path) + ": " + err);
    return !png.empty();
  };
  session->host.on_dump = [&](const machine::Machine& pc) { write("-", machine::screen_text(pc)); };
  session->host.on_shot = [&](const machine::Machine&, const std::string& file) {
    std::vector<std::uint8_t> png;
    if (png_of_screen(file, png)) write(file, png);
  };
  std::string log_lines;
  bool log_ok = o.sound_log.has_value(), wav_ok = o.wav.has_value() && !o.mute;
  const auto flush_log = [&] {
    std::string err;
    if (log_ok && !log_file.write(log_lines, err)) {
      report(*o.sound_log, err);
      log_ok = false;
    }
    log_lines.clear();
  };
  session->host.on_sounds = [&](const std::vector<machine::Sound>& played) {
    if (log_ok) {
      log_lines += sound_log(played);
      if (log_lines.size() >= std::size_t{1} << 16) flush_log();
    }
    std::string err;
    if (wav_ok && !wav.add(played, err)) {
      report(*o.wav, err);
      wav_ok = false;
      // Past what a WAV holds the run stops at once, not hours later.
      if (wav.passed_limit()) throw machine::RunEnded{1, ""};
    }
  };
  session->run(o.program_args, o.edition);

  // A run stopped by a signal, or by a bad token of a streamed script,
  // leaves no output: each is discarded as it goes out of scope.
  if (platform::stop_signal() || session->script_failed) {
    if (!session->message.empty() && !platform::stop_signal()) std::cerr << "trigcourse: " << session->message << "\n";
    return platform::stop_signal() ? 1 : session->exit_code;
  }
  if (o.dump) write("-", machine::screen_text(session->pc));
  if (o.screenshot) {
    std::vector<std::uint8_t> png;
    std::string err;
    if (png_of_screen(*o.screenshot, png) &&
        !(screenshot.write(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), err) &&
          screenshot.commit(err)))
      report(*o.screenshot, err);
  }
  if (o.sound_log && log_ok) {
    flush_log();
    if (log_ok && !log_file.commit(error)) report(*o.sound_log, error);
  }
  if (o.wav && !failed.count(*o.wav)) {
    if (!wav.finish(error)) {
      report(*o.wav, error);
    } else if (o.mute) {
      std::cerr << "trigcourse: the sound is muted: " << output_name(*o.wav) << " holds no samples\n";
    }
  }
  if (!session->message.empty()) std::cerr << "trigcourse: " << session->message << "\n";
  if (!failed.empty() && session->exit_code == 0) return 1;
  return session->exit_code;
}

}  // namespace hosts
