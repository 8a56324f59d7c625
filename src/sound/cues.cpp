#include <algorithm>

#include "bios/machine_access.h"
#include "sound/sound.h"
#include "sound/speaker_queue.h"

namespace sound {
namespace {

void wait_until_nearly_done() {
  machine::Machine& m = bios::pc();
  const machine::Cycles busy = m.speaker_busy_until();
  if (busy > m.now() + machine::kCyclesPerTick) m.wait_until(busy - machine::kCyclesPerTick);
}

// Behind whatever the speaker is still playing.
void play_next(double frequency_hz, machine::Cycles length, machine::SoundKind kind) {
  machine::Machine& m = bios::pc();
  m.play({std::max(m.now(), m.speaker_busy_until()), length, frequency_hz, timer_divisor(frequency_hz), kind});
}

void queue(double frequency_hz, machine::Cycles length, machine::SoundKind kind) {
  wait_until_nearly_done();
  play_next(frequency_hz, length, kind);
}

}  // namespace

std::uint16_t timer_divisor(double frequency_hz) {
  if (!(frequency_hz > 0)) return 0;
  return static_cast<std::uint16_t>(std::clamp(static_cast<double>(machine::kPitHz) / frequency_hz, 1.0, 65535.0));
}

void queue_tone(double frequency_hz, double ticks) {
  queue(frequency_hz, machine::ticks(ticks), machine::SoundKind::Tone);
}

void queue_music_note(double frequency_hz, machine::Cycles length, bool wait) {
  if (wait) {
    queue(frequency_hz, length, machine::SoundKind::Music);
  } else {
    play_next(frequency_hz, length, machine::SoundKind::Music);
  }
}

void finish_foreground_music() { wait_until_nearly_done(); }

void click_cue() {
  queue_tone(250, 2);
  queue_tone(200, 1);
}

void page_turn_cue() {
  queue_tone(100, 2);
  queue_tone(75, 1);
}

void system_bell() {
  // The console bell: a short 800 Hz beep that holds its caller until it has
  // sounded, as the system's own beep does. A tone sequence asked for next
  // then finds the speaker free and starts on its own tick.
  play_next(800, machine::ticks(4), machine::SoundKind::Bell);
  bios::pc().wait_until(bios::pc().speaker_busy_until());
}

}  // namespace sound
