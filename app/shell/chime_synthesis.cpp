#include "app/shell/chime_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nimbril {
namespace {

// No cue lasts near this long; it bounds what a bad voice could ask of memory.
constexpr double kLongestChimeSeconds = 10.0;

bool isPlayable(const ChimeVoice& voice) {
    return std::isfinite(voice.start) && std::isfinite(voice.duration) && voice.start >= 0 && voice.duration >= 0 &&
           voice.start + voice.duration <= kLongestChimeSeconds;
}

double envelope(const ChimeVoice& voice, double t, double decayStart) {
    if (voice.attack > 0 && t < voice.attack) return (1 - std::cos(std::numbers::pi * t / voice.attack)) / 2;
    if (t < decayStart) return 1;
    if (voice.decay > 0)
        return (1 + std::cos(std::numbers::pi * std::min(voice.decay, t - decayStart) / voice.decay)) / 2;
    return 0;
}

}  // namespace

const Chime& chimeFor(SoundCue cue) {
    static const Chime attention{
        {{0, 0.14, 0.008, 0.132, 1046.5, 1318.51, 1.0}, {0, 0.14, 0.008, 0.132, 2093.0, 2637.02, 0.35}}, -18};
    static const Chime success{
        {{0, 0.075, 0.015, 0.06, 1318.51, 1318.51, 1.0}, {0.075, 0.09, 0.015, 0.075, 1760.0, 1760.0, 1.0}}, -22};
    static const Chime failure{{{0, 0.2, 0.015, 0.185, 130.81, 130.81, 1.0}, {0, 0.2, 0.015, 0.185, 65.41, 65.41, 0.3}},
                               -20};
    switch (cue) {
        case SoundCue::attention:
            return attention;
        case SoundCue::success:
            return success;
        case SoundCue::failure:
            return failure;
    }
    return attention;
}

std::vector<float> chimeSamples(const std::vector<ChimeVoice>& voices, double peakDBFS, double sampleRate) {
    if (!(sampleRate > 0) || !std::isfinite(sampleRate)) return {0.0f};
    double total = 0;
    for (const ChimeVoice& voice : voices)
        if (isPlayable(voice)) total = std::max(total, voice.start + voice.duration);
    const auto frameCount = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(total * sampleRate)));
    std::vector<double> mix(frameCount, 0.0);
    for (const ChimeVoice& voice : voices) {
        if (!isPlayable(voice)) continue;
        const auto first = static_cast<std::size_t>(std::round(voice.start * sampleRate));
        const auto frames = static_cast<std::size_t>(std::round(voice.duration * sampleRate));
        const double decayStart = std::max(voice.attack, voice.duration - voice.decay);
        double phase = 0;
        for (std::size_t i = 0; i < frames && first + i < frameCount; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double progress = voice.duration > 0 ? t / voice.duration : 0;
            phase +=
                2 * std::numbers::pi * (voice.freqStart + (voice.freqEnd - voice.freqStart) * progress) / sampleRate;
            mix[first + i] += std::sin(phase) * voice.weight * envelope(voice, t, decayStart);
        }
    }
    const double target = std::pow(10.0, peakDBFS / 20);
    double peak = 0;
    for (const double value : mix) peak = std::max(peak, std::abs(value));
    const double scale = peak > 0 && std::isfinite(target) ? target / peak : 0;
    std::vector<float> samples;
    samples.reserve(mix.size());
    for (const double value : mix) samples.push_back(static_cast<float>(value * scale));
    return samples;
}

}  // namespace nimbril
