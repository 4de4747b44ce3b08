#pragma once

#include <vector>

#include "app/shell/sound_player.h"

namespace nimbril {

// One sine voice of a chime; times in seconds, frequencies in hertz, weight a linear gain.
struct ChimeVoice {
    double start = 0;
    double duration = 0;
    double attack = 0;
    double decay = 0;
    double freqStart = 0;
    double freqEnd = 0;
    double weight = 1;
};

struct Chime {
    std::vector<ChimeVoice> voices;
    // The level of the loudest sample, in dBFS.
    double peakDBFS = 0;
};

// Attention: a quick glide from C6 to E6 with its octave; success: E6 then A6; failure: a low C3
// with the octave below.
const Chime& chimeFor(SoundCue cue);

// The chime as mono samples at `sampleRate`: the voices mixed with their envelopes, scaled so the
// loudest sample sits at 10^(peakDBFS/20). At least one sample; voices with a negative or
// non-finite start or length, or a chime of more than ten seconds, are left out.
std::vector<float> chimeSamples(const std::vector<ChimeVoice>& voices, double peakDBFS, double sampleRate);

}  // namespace nimbril
