#pragma once

#include "app/onboarding/first_run/first_run_sound_moment.h"
#include "app/shell/chime_synthesis.h"

namespace nimbril {

// The onboarding's sounds, rendered like the chimes and played through the same output: wake a
// rising fifth doubled at the octave, hatch a fast sweep and two high pings, tick a short E6
// with its octave, done a rising C-major arpeggio.
const Chime& firstRunSound(FirstRunSoundMoment moment);

}  // namespace nimbril
