// The music-macro player: strings in the PC's music language (notes, rests,
// octaves, lengths, tempo, articulation) played through the speaker queue.
#pragma once

#include <string_view>

namespace sound {

// What a string leaves behind for the next one.
struct MusicSettings {
  int tempo = 120;     // quarter notes a minute
  int octave = 4;      // 0 to 6; octave 3 begins at middle C
  int length = 4;      // default note length: 1/length of a whole note
  int articulation = 7;  // the note sounds for articulation/8 of its length
  bool foreground = true;  // the program waits for the music
};

// The settings the music strings have left so far.
MusicSettings& music_settings();
// Back to the settings of a fresh run.
void reset_music_settings();

// Plays a music-macro string; in the foreground it returns when the music
// has nearly finished. Commands it does not know are skipped.
void play_music(std::string_view macro);

}  // namespace sound
