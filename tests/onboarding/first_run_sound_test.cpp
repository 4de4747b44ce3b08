#include "app/onboarding/first_run/first_run_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace first_run_sound_test {

constexpr double kRate = 48000;

struct SoundCase {
    FirstRunSoundMoment moment;
    double peak;     // linear
    double seconds;  // the whole sound
};

class FirstRunSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(FirstRunSoundTest, PeakAndLength) {
    const Chime& sound = firstRunSound(GetParam().moment);
    const auto samples = chimeSamples(sound.voices, sound.peakDBFS, kRate);
    float loudest = 0;
    for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_NEAR(loudest, GetParam().peak, 1e-4);
    EXPECT_NEAR(static_cast<double>(samples.size()) / kRate, GetParam().seconds, 2.0 / kRate);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRunSoundTest,
                         ::testing::Values(SoundCase{FirstRunSoundMoment::wake, 0.0398, 0.55},
                                         SoundCase{FirstRunSoundMoment::hatch, 0.0794, 0.24},
                                         SoundCase{FirstRunSoundMoment::tick, 0.0447, 0.045},
                                         SoundCase{FirstRunSoundMoment::done, 0.0708, 0.32}));

// The hatch opens with a sweep from 520 to 1480 Hz: few zero crossings at its start, many at its
// end, about 2 x 1000 Hz x 0.07 s over the whole sweep.
TEST(FirstRunSoundTest, HatchSweepsUp) {
    const Chime& sound = firstRunSound(FirstRunSoundMoment::hatch);
    const auto samples = chimeSamples(sound.voices, sound.peakDBFS, kRate);
    const auto crossings = [&](double from, double to) {
        int count = 0;
        const auto first = static_cast<std::size_t>(from * kRate);
        const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
        for (std::size_t i = first + 1; i < last; ++i)
            if ((samples[i - 1] < 0) != (samples[i] < 0)) ++count;
        return count;
    };
    EXPECT_NEAR(crossings(0, 0.07), 140, 4);
    EXPECT_NEAR(crossings(0.005, 0.015), 2 * 0.01 * (520 + 960 * 0.01 / 0.07), 3);
    EXPECT_NEAR(crossings(0.055, 0.065), 2 * 0.01 * (520 + 960 * 0.06 / 0.07), 3);
}

}  // namespace first_run_sound_test
}  // namespace nimbril
