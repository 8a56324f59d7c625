#include "sound/music.h"
#include "sound/sound.h"

namespace sound {
namespace {

// The title jingles. The second has no octave of its own: it plays where the
// first one ended (octave 3).
constexpr const char* kJingles[3] = {
    "mf o3 L12  C+ L12 D+ L12 E  L4 F L12  E  L12  F L12 >  C L12 <F>C < L6 A+ L6 A+ L6 A+P8  ",
    "L4  F L12  E  L12  F L12 >  C L12 <F>C < L6 A+ L6 A+ L6 A+P10",
    ("mf o3 L4 A+ L12  G +L12F +L12 F L12 D+ L12 C+ L6F L6F L6D+ L12 D+ L10 F L6 F+  L12 G+  L12A+>L6C   L7<G+   "
     "L4>C+P12  L15C+"),
};

}  // namespace

void play_jingle(int n) {
  if (n >= 1 && n <= 3) play_music(kJingles[n - 1]);
}

}  // namespace sound
