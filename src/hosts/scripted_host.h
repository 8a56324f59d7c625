// The scripted host: a virtual clock, keys from a script, and the screen and
// sound kept for the caller to write out. The headless run, the tests and
// the web page's test runs drive the program through it; the same script
// always gives the same run.
//
// The tokens of a script are typed when the program next waits for input (a
// key, a pause a key can end, a poll); waits for time alone pass without
// taking them. A token after wait:N comes N ticks later, whatever the
// program is doing then, so keys can be typed ahead during music or an
// animation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/script.h"
#include "machine/machine.h"

namespace hosts {

// Where the script stands between waits.
struct ScriptClock {
  std::size_t next = 0;      // the next token to type
  machine::Cycles due = 0;   // when it comes, once a wait: token has timed it
  bool timed = false;        // it comes at `due`, whatever the program waits for then
};

// What a wait does next with the script.
struct ScriptTurn {
  enum class Kind {
    EndRun,  // a wait for a key with the script used up: the run is over
    Pass,    // the wait ends at `at` with nothing typed
    Type,    // token `token` is typed at `at`
  };
  Kind kind;
  machine::Cycles at = 0;
  std::size_t token = 0;
  ScriptClock clock;  // after the turn: wait: tokens taken, the typed token passed
};

// The scheduling of a wait, apart from its effects: from the script, where
// it stands, the time, the wait's deadline and its kind, what happens next.
ScriptTurn next_script_turn(Script& script, ScriptClock clock, machine::Cycles now,
                            std::optional<machine::Cycles> deadline, machine::WaitKind kind);

class ScriptedHost : public machine::Host {
 public:
  explicit ScriptedHost(Script script);

  machine::Cycles now() override { return now_; }
  void pump(machine::Machine& pc, std::optional<machine::Cycles> deadline, machine::WaitKind kind) override;

  // Whether the sounds played are kept for the log (a long run may not need them).
  bool keep_sounds = true;
  // Everything the speaker has played so far.
  const std::vector<machine::Sound>& sounds() const { return sounds_; }
  void collect_sounds(machine::Machine& pc);
  // Handed each sound as it is played, kept or not.
  std::function<void(const std::vector<machine::Sound>&)> on_sounds;

  // What "dump" tokens do (by default, print the screen on standard output)
  // and what "shot:" tokens do.
  std::function<void(const machine::Machine&)> on_dump;
  std::function<void(const machine::Machine&, const std::string& file)> on_shot;

  // Runs longer than this since the program last waited for a key end with
  // exit code 3.
  machine::Cycles key_wait_limit = machine::seconds(30 * 60);
  bool script_used_up() { return !script_.has(clock_.next); }

 private:
  void release_chord(machine::Machine& pc);

  Script script_;
  ScriptClock clock_;
  machine::Cycles now_ = 0;
  machine::Cycles last_key_wait_ = 0;
  std::vector<machine::PcKey> chord_down_;
  std::vector<machine::Sound> sounds_;
};

// The sound log: one line a sound, "TICK FREQ_HZ TICKS KIND".
std::string sound_log(const std::vector<machine::Sound>& sounds);

}  // namespace hosts
