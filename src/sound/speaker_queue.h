// How the music player reaches the speaker queue; for the units of sound/
// only.
#pragma once

#include "machine/machine.h"

namespace sound {

// Queues a note (0 Hz: a rest). In the foreground it first waits until at
// most about one tick of what was queued before is left; in the background
// it queues at once behind it.
void queue_music_note(double frequency_hz, machine::Cycles length, bool wait);
// Waits until the foreground music has nearly finished.
void finish_foreground_music();

}  // namespace sound
