/*
 * Plays a script of keys, waits and screen captures into the machine on a virtual clock, so no
 * real time is spent. Each pump call serves one wait of the program: it moves now_ forward and
 * takes tokens until keys are typed, the deadline comes or the script runs out. Sounds are drained
 * at the start of each call, and sound_log turns such a list into text.
 */
#include "hosts/headless/headless_host.h"

#include <cmath>

#include "machine/display.h"

namespace hosts {

using machine::Cycles;
using machine::kCyclesPerTick;

HeadlessHost::HeadlessHost(std::vector<ScriptToken> script) : script_(std::move(script)) {}

void HeadlessHost::collect_sounds(machine::Machine& pc) {
  auto played = pc.drain_sounds();
  if (keep_sounds) sounds_.insert(sounds_.end(), played.begin(), played.end());
}

// Keys come up in the reverse of the order they went down, so a modifier pressed first is let go
// last.
void HeadlessHost::release_chord(machine::Machine& pc) {
  for (auto it = chord_down_.rbegin(); it != chord_down_.rend(); ++it) pc.key_event(*it, false);
  chord_down_.clear();
}

void HeadlessHost::pump(machine::Machine& pc, std::optional<Cycles> deadline, machine::WaitKind kind) {
  collect_sounds(pc);
  const bool for_key = kind == machine::WaitKind::Key || kind == machine::WaitKind::Poll;
  const bool for_input = kind != machine::WaitKind::Busy;
  // Keys held as a chord come up when the program next waits for input: a
  // hand holding Ctrl is still on it while a cue or a tick wait runs.
  if (!chord_down_.empty() && for_input) release_chord(pc);
  if (for_key) last_key_wait_ = now_;
  // The clock never runs backwards: a time already past leaves now_ alone. Key waits and polls
  // restart the limit, so only a long stretch without either ends the run.
  const auto advance_to = [&](Cycles t) {
    if (t > now_) now_ = t;
    if (!for_key && now_ - last_key_wait_ > key_wait_limit)
      throw machine::RunEnded{3, "the program ran 30 minutes without waiting for a key"};
  };
  while (true) {
    if (next_ >= script_.size()) {
      // A key that can never come ends the run normally, even if this wait has a deadline.
      if (for_key) throw machine::RunEnded{0, ""};
      // A wait for time with nothing left to type simply passes.
      advance_to(deadline ? *deadline : now_);
      return;
    }
    // A wait only sets when the next token comes, so it is taken at any wait.
    if (!timed_ && script_[next_].kind == ScriptToken::Wait) {
      next_token_at_ = now_ + static_cast<Cycles>(script_[next_++].wait_ticks) * kCyclesPerTick;
      timed_ = true;
      continue;
    }
    if (timed_ || now_ < next_token_at_) {
      // A token due exactly at the deadline is still taken; only a later one is left for another
      // call.
      if (deadline && *deadline < next_token_at_) {
        advance_to(*deadline);
        return;
      }
      // Once its time has come, a token is taken even in a busy wait, while one without a wait
      // before it needs a wait for input.
      advance_to(next_token_at_);
    } else if (!for_input) {
      advance_to(deadline ? *deadline : now_);
      return;
    }
    timed_ = false;
    const ScriptToken& t = script_[next_++];
    switch (t.kind) {
      case ScriptToken::Dump:
        std::fputs(machine::screen_text(pc).c_str(), dump_out);
        std::fflush(dump_out);
        continue;
      case ScriptToken::Shot:
        if (on_shot) on_shot(pc, t.file);
        continue;
      // Reached when one wait follows another. The second counts from the end of the first, so
      // waits of 5 and 3 ticks put the next token 8 ticks on.
      case ScriptToken::Wait:
        next_token_at_ = now_ + static_cast<Cycles>(t.wait_ticks) * kCyclesPerTick;
        timed_ = true;
        continue;
      case ScriptToken::Hold:
      case ScriptToken::Release:
        pc.set_modifier(t.keys[0], t.kind == ScriptToken::Hold);
        continue;
      case ScriptToken::Keys:
        for (auto k : t.keys) pc.key_event(k, true);
        if (t.chord) {
          chord_down_ = t.keys;
        } else {
          for (auto it = t.keys.rbegin(); it != t.keys.rend(); ++it) pc.key_event(*it, false);
        }
        // A wait that follows counts from this key.
        if (next_ < script_.size() && script_[next_].kind == ScriptToken::Wait) {
          next_token_at_ = now_ + static_cast<Cycles>(script_[next_++].wait_ticks) * kCyclesPerTick;
          timed_ = true;
        }
        // Typing ends the call, even before the deadline, so the program can act on the keys
        // before the next token.
        return;
    }
  }
}

namespace {

// Gives at most three decimals without trailing zeros: 2.5 becomes "2.500", then "2.5". Stripping
// stops at the point, so 10.0001 gives "10" and not "1".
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
    // The start is cut down to a whole tick, while the length keeps its fraction of a tick.
    out += std::to_string(s.start / kCyclesPerTick) + ' ' + number(std::round(s.freq_hz * 100) / 100) + ' ' +
           number(static_cast<double>(s.length) / kCyclesPerTick) + ' ' + kind_name(s.kind) + '\n';
  }
  return out;
}

}  // namespace hosts
