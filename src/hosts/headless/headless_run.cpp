#include "hosts/headless/headless_run.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "hosts/headless/image_files.h"
#include "lessons/course_lessons.h"
#include "machine/display.h"
#include "screen/machine_access.h"
#include "shell/program.h"

namespace hosts {

void HeadlessSession::run(const std::vector<std::string>& program_args) {
  screen::attach_machine(&pc);
  try {
    shell::run_program(program_args, lessons::course_lessons());
  } catch (const machine::RunEnded& end) {
    exit_code = end.exit_code;
    message = end.message;
  }
  host.collect_sounds(pc);
}

std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now) {
  return encode_png(machine::render_colours(pc, now));
}

int run_headless(const Options& o) {
  std::string script_text;
  if (o.keys) script_text = *o.keys;
  if (o.script_file) {
    std::ifstream in(*o.script_file);
    if (!in) {
      std::cerr << "trigcourse: cannot read script " << *o.script_file << "\n";
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    script_text = ss.str();
  }
  std::vector<ScriptToken> script;
  try {
    script = parse_script(script_text);
  } catch (const ScriptError& e) {
    std::cerr << "trigcourse: " << e.message << "\n" << kUsage << "\n";
    return 2;
  }
  // Every output must be writable before anything runs.
  std::string error;
  for (const auto* path : {&o.screenshot, &o.sound_log, &o.wav}) {
    if (*path && !can_create(**path, error)) {
      std::cerr << "trigcourse: " << error << "\n";
      return 1;
    }
  }
  for (const auto& t : script) {
    if (t.kind == ScriptToken::Shot && !can_create(t.file, error)) {
      std::cerr << "trigcourse: " << error << "\n";
      return 1;
    }
  }

  auto session = std::make_unique<HeadlessSession>(std::move(script), o.adapter);
  bool write_failed = false;
  session->host.on_shot = [&](const machine::Machine& pc, const std::string& file) {
    std::string err;
    if (!write_file(file, screenshot_png(pc, session->host.now()), err)) {
      std::cerr << "trigcourse: " << err << "\n";
      write_failed = true;
    }
  };
  session->run(o.program_args);

  if (o.dump) std::cout << machine::screen_text(session->pc) << std::flush;
  if (o.screenshot && !write_file(*o.screenshot, screenshot_png(session->pc, session->host.now()), error)) {
    std::cerr << "trigcourse: " << error << "\n";
    write_failed = true;
  }
  if (o.sound_log && !write_file(*o.sound_log, sound_log(session->host.sounds()), error)) {
    std::cerr << "trigcourse: " << error << "\n";
    write_failed = true;
  }
  if (o.wav) {
    constexpr int kRate = 44100;
    const auto samples = o.mute ? std::vector<std::int16_t>{} : render_square_wave(session->host.sounds(), kRate, 0);
    if (!write_file(*o.wav, encode_wav(samples, kRate), error)) {
      std::cerr << "trigcourse: " << error << "\n";
      write_failed = true;
    }
  }
  if (!session->message.empty()) std::cerr << "trigcourse: " << session->message << "\n";
  if (write_failed && session->exit_code == 0) return 1;
  return session->exit_code;
}

}  // namespace hosts
