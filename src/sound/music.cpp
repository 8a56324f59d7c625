/*
 * Reads a music string from left to right and queues each note or rest as soon as it is parsed.
 * MacroReader supplies letters, numbers and dots; play_music turns them into queued sound or into
 * changes of g_settings. Those settings outlive the call, so a string that names no octave, length
 * or tempo carries on with the previous ones until reset_music_settings.
 */
#include "sound/music.h"

#include <cctype>
#include <cmath>

#include "machine/machine.h"
#include "sound/speaker_queue.h"

namespace sound {
namespace {

MusicSettings g_settings;

// Reads the music string one command at a time; blanks are skipped anywhere.
class MacroReader {
 public:
  explicit MacroReader(std::string_view s) : s_(s) {}
  bool done() {
    skip();
    return i_ >= s_.size();
  }
  // Needs a character left to read: call it after done() gave false or peek() gave true, since the
  // index is not checked here.
  char next() {
    skip();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++])));
  }
  bool peek(char c) {
    skip();
    return i_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[i_])) == c;
  }
  // A number, if one follows; values beyond `limit` read as `limit + 1`.
  std::optional<int> number(int limit = 10000) {
    skip();
    if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) return std::nullopt;
    long v = 0;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      // Capping at each digit keeps a long number from overflowing: with limit 64, 999 goes 9, 65,
      // 65, which the caller sees as out of range.
      v = std::min<long>(v * 10 + (s_[i_] - '0'), limit + 1L);
      ++i_;
      skip();
    }
    return static_cast<int>(v);
  }
  int dots() {
    int n = 0;
    while (peek('.')) {
      ++i_;
      ++n;
    }
    return n;
  }

 private:
  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

// Semitones above C of the note letters A to G.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Note number 1 is the C four octaves below middle C; octave 3 begins at
// middle C (261.63 Hz).
double frequency_of(int octave, int semitone) {
  // A in octave 3 gives 9 here, so the exponent is 0 and the result 440 Hz.
  const int from_middle_c = (octave - 3) * 12 + semitone;
  return 440.0 * std::pow(2.0, (from_middle_c - 9) / 12.0);
}

machine::Cycles length_of(const MusicSettings& m, int length, int dots) {
  double seconds = (4.0 / length) * 60.0 / m.tempo;
  // Each dot multiplies by 1.5: at tempo 120 a quarter note lasts 0.5 s, with one dot 0.75 s, with
  // two 1.125 s.
  for (int d = 0; d < dots; ++d) seconds *= 1.5;
  return machine::seconds(seconds);
}

void play_note(const MusicSettings& m, double freq, machine::Cycles total) {
  // With articulation 7 the note sounds for 7/8 of its time and a rest fills the remainder; at 8
  // no rest is queued.
  const machine::Cycles sounding = freq > 0 ? total * m.articulation / 8 : 0;
  if (sounding > 0) queue_music_note(freq, sounding, m.foreground);
  if (total > sounding) queue_music_note(0, total - sounding, m.foreground);
}

}  // namespace

MusicSettings& music_settings() { return g_settings; }
void reset_music_settings() { g_settings = MusicSettings{}; }

void play_music(std::string_view macro) {
  MusicSettings& m = g_settings;
  MacroReader r(macro);
  while (!r.done()) {
    const char c = r.next();
    if (c >= 'A' && c <= 'G') {
      // A sharp or flat may leave the range 0 to 11: B+ becomes 12, which frequency_of turns into
      // the C above.
      int semitone = kSemitone[c - 'A'];
      if (r.peek('+') || r.peek('#')) {
        r.next();
        ++semitone;
      } else if (r.peek('-')) {
        r.next();
        --semitone;
      }
      int length = m.length;
      if (auto n = r.number(64); n && *n >= 1 && *n <= 64) length = *n;
      const int dots = r.dots();
      play_note(m, frequency_of(m.octave, semitone), length_of(m, length, dots));
    } else if (c == 'N') {
      const int n = r.number(84).value_or(0);
      const int dots = r.dots();
      if (n < 0 || n > 84) continue;
      // N46 gives octave 3 and semitone 9, the 440 Hz A; N0 is a rest.
      const double freq = n == 0 ? 0 : frequency_of((n - 1) / 12, (n - 1) % 12);
      play_note(m, freq, length_of(m, m.length, dots));
    } else if (c == 'P') {
      int length = r.number(64).value_or(m.length);
      if (length < 1 || length > 64) length = m.length;
      const int dots = r.dots();
      queue_music_note(0, length_of(m, length, dots), m.foreground);
    } else if (c == 'O') {
      if (auto n = r.number(6); n && *n <= 6) m.octave = *n;
    } else if (c == '>') {
      if (m.octave < 6) ++m.octave;
    } else if (c == '<') {
      if (m.octave > 0) --m.octave;
    } else if (c == 'L') {
      if (auto n = r.number(64); n && *n >= 1 && *n <= 64) m.length = *n;
    } else if (c == 'T') {
      if (auto n = r.number(255); n && *n >= 32 && *n <= 255) m.tempo = *n;
    } else if (c == 'M') {
      // A trailing M leaves the loop, because next() would have nothing to read; the foreground
      // wait below still runs.
      if (r.done()) break;
      switch (r.next()) {
        case 'N': m.articulation = 7; break;
        case 'L': m.articulation = 8; break;
        case 'S': m.articulation = 6; break;
        case 'F': m.foreground = true; break;
        case 'B': m.foreground = false; break;
        default: break;
      }
    }
  }
  if (m.foreground) finish_foreground_music();
}

}  // namespace sound
