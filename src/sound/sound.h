// The speaker: tone sequences from the built-in table, the two-tone cues,
// the system bell and the title jingles.
#pragma once

#include <array>
#include <cstdint>

namespace sound {

// Ten sequences back to back: a marker word -n, the note count, then a
// frequency (Hz) and a length (ticks) for each note.
extern const std::array<std::int16_t, 100> tone_sequences;

// Plays sequence n (1 to 10) to its end; any other n plays nothing, after
// the alignment to the next tick that every call makes.
void play_tone_sequence(std::int16_t n);

// The divisor the timer is loaded with for a frequency, from the timer's
// input clock; 0 (silence) for 0 Hz, and within 1 to 65,535 otherwise.
// The cues, the bell and the music use it.
std::uint16_t timer_divisor(double frequency_hz);
// The divisor the tone sequences load: 1,190,000 / frequency, in integers,
// within the same range.
std::uint16_t tone_sequence_divisor(int frequency_hz);

// Queues a tone of `ticks` timer ticks once at most about one tick of what
// was queued before is left to play.
void queue_tone(double frequency_hz, double ticks);

// A menu choice accepted: 250 Hz for 2 ticks, then 200 Hz for 1.
void click_cue();
// The circle lesson turning a page: 100 Hz for 2 ticks, then 75 Hz for 1.
void page_turn_cue();
// The console bell; returns once it has sounded.
void system_bell();

// Title jingle 1, 2 or 3.
void play_jingle(int n);

}  // namespace sound
