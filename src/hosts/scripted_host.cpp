#include "hosts/scripted_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hosts/platform/signals.h"
#include "machine/display.h"

namespace hosts {

using machine::Cycles;
using machine::kCyclesPerTick;

namespace {

Cycles ticks_of(const ScriptToken& wait) { return static_cast<Cycles>(wait.wait_ticks) * kCyclesPerTick; }

}  // namespace

ScriptTurn next_script_turn(Script& script, ScriptClock clock, Cycles now,
                            std::optional<Cycles> deadline, machine::WaitKind kind) {
  using Kind = ScriptTurn::Kind;
  const bool for_key = kind == machine::WaitKind::Key || kind == machine::WaitKind::Poll;
  const bool for_input = kind != machine::WaitKind::Busy;
  const Cycles wait_end = deadline ? *deadline : now;
  // A wait only sets when the next token comes, so it is taken at any wait.
  if (script.has(clock.next) && !clock.timed && script[clock.next].kind == ScriptToken::Wait)
    clock = {clock.next + 1, now + ticks_of(script[clock.next]), true};
  if (!script.has(clock.next)) {
    // A wait for time with nothing left to type simply passes.
    if (for_key) return {Kind::EndRun, now, 0, clock};
    return {Kind::Pass, wait_end, 0, clock};
  }
  Cycles at = now;
  if (clock.timed || now < clock.due) {
    if (deadline && *deadline < clock.due) return {Kind::Pass, *deadline, 0, clock};
    at = std::max(now, clock.due);
  } else if (!for_input) {
    return {Kind::Pass, wait_end, 0, clock};
  }
  const std::size_t token = clock.next;
  return {Kind::Type, at, token, {token + 1, clock.due, false}};
}

ScriptedHost::ScriptedHost(Script script) : script_(std::move(script)) {}

void ScriptedHost::collect_sounds(machine::Machine& pc) {
  auto played = pc.drain_sounds();
  if (on_sounds && !played.empty()) on_sounds(played);
  if (keep_sounds) sounds_.insert(sounds_.end(), played.begin(), played.end());
}

void ScriptedHost::release_chord(machine::Machine& pc) {
  for (auto it = chord_down_.rbegin(); it != chord_down_.rend(); ++it) pc.key_event(*it, false);
  chord_down_.clear();
}

void ScriptedHost::pump(machine::Machine& pc, std::optional<Cycles> deadline, machine::WaitKind kind) {
  // A stop signal ends the run at its next wait.
  if (const int signal = platform::stop_signal()) throw machine::RunEnded{128 + signal, ""};
  collect_sounds(pc);
  const bool for_key = kind == machine::WaitKind::Key || kind == machine::WaitKind::Poll;
  const bool for_input = kind != machine::WaitKind::Busy;
  // Keys held as a chord come up when the program next waits for input: a
  // hand holding Ctrl is still on it while a cue or a tick wait runs.
  if (!chord_down_.empty() && for_input) release_chord(pc);
  if (for_key) last_key_wait_ = now_;
  const auto advance_to = [&](Cycles t) {
    if (t > now_) now_ = t;
    // A key wait lasts as long as the script makes it: the program was
    // waiting for a key until its end.
    if (for_key) last_key_wait_ = now_;
    else if (now_ - last_key_wait_ > key_wait_limit)
      throw machine::RunEnded{3, "the program ran 30 minutes without waiting for a key"};
  };
  while (true) {
    script_.let_go_before(clock_.next);
    const ScriptTurn turn = next_script_turn(script_, clock_, now_, deadline, kind);
    clock_ = turn.clock;
    if (turn.kind == ScriptTurn::Kind::EndRun) throw machine::RunEnded{0, ""};
    advance_to(turn.at);
    if (turn.kind == ScriptTurn::Kind::Pass) return;
    const ScriptToken& t = script_[turn.token];
    switch (t.kind) {
      case ScriptToken::Dump:
        if (on_dump) {
          on_dump(pc);
        } else {
          std::fputs(machine::screen_text(pc).c_str(), stdout);
          std::fflush(stdout);
        }
        continue;
      case ScriptToken::Shot:
        if (on_shot) on_shot(pc, t.file);
        continue;
      case ScriptToken::Wait:
        clock_ = {clock_.next, now_ + ticks_of(t), true};
        continue;
      case ScriptToken::Hold:
      case ScriptToken::Release:
        pc.set_modifier(t.keys[0], t.kind == ScriptToken::Hold);
        continue;
      case ScriptToken::Keys:
        for (std::size_t i = 0; i < t.keys.size(); ++i) {
          // A character no US key types comes as a layout would type it.
          const bool typed = t.typed && i + 1 == t.keys.size();
          pc.key_event(t.keys[i], true, typed ? std::optional(machine::LayoutKey{t.typed, 0}) : std::nullopt);
        }
        if (t.chord) {
          chord_down_ = t.keys;
        } else {
          for (auto it = t.keys.rbegin(); it != t.keys.rend(); ++it) pc.key_event(*it, false);
        }
        // A wait that follows counts from this key.
        if (script_.has(clock_.next) && script_[clock_.next].kind == ScriptToken::Wait)
          clock_ = {clock_.next + 1, now_ + ticks_of(script_[clock_.next]), true};
        return;
    }
  }
}

namespace {

std::string number(double v) {
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

const char* kind_name(machine::SoundKind k) {
  switch (k) {
    case machine::SoundKind::Seq: return "seq";
    case machine::SoundKind::Tone: return "tone";
    case machine::SoundKind::Bell: return "bell";
    case machine::SoundKind::Music: return "music";
  }
  return "tone";
}

}  // namespace

std::string sound_log(const std::vector<machine::Sound>& sounds) {
  std::string out;
  for (const auto& s : sounds) {
    out += std::to_string(s.start / kCyclesPerTick) + ' ' + number(std::round(s.freq_hz * 100) / 100) + ' ' +
           number(static_cast<double>(s.length) / kCyclesPerTick) + ' ' + kind_name(s.kind) + '\n';
  }
  return out;
}

}  // namespace hosts
