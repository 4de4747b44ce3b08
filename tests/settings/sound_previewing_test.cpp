#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/platform/audio/audio_output.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/system_events/system_events.h"
#include "app/shell/chime_player.h"
#include "app/shell/chime_synthesis.h"
#include "app/settings/support/sound_previewing.h"

namespace nimbril {
namespace sound_previewing_test {

float loudest(const std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// What the screen and the Sounds switch are doing when "Preview" is pressed.
struct PreviewCase {
    const char* name;
    bool soundsOn;
    bool locked;
    bool asleep;
    bool heard;
};

class PlayerSoundPreviewTest : public ::testing::TestWithParam<PreviewCase> {
protected:
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    FakeAudioOutput output;
    FakeSystemEvents events;
    ChimePlayer player{output, events, clock, scheduler};
    PlayerSoundPreview preview{player};
};

TEST_P(PlayerSoundPreviewTest, PlaysTheAttentionChimeQuietlyWhateverTheSwitchButNeverLockedOrAsleep) {
    const PreviewCase& c = GetParam();
    player.setEnabled(c.soundsOn);
    if (c.locked) events.send(SystemEvent::locked);
    if (c.asleep) events.send(SystemEvent::screensAsleep);
    preview.playPreview();
    if (!c.heard) {
        EXPECT_TRUE(output.played.empty());
        return;
    }
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_NEAR(loudest(output.played[0]), std::pow(10.0, ChimePlayer::kPreviewPeakDBFS / 20.0), 1e-3);
    // The attention chime's length, not a success's or a failure's.
    EXPECT_EQ(output.played[0].size(), chimeSamples(chimeFor(SoundCue::attention).voices, ChimePlayer::kPreviewPeakDBFS,
                                                    AudioOutput::kSampleRate)
                                           .size());
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerSoundPreviewTest,
                         ::testing::Values(PreviewCase{"soundsOff", false, false, false, true},
                                           PreviewCase{"soundsOn", true, false, false, true},
                                           PreviewCase{"locked", false, true, false, false},
                                           PreviewCase{"asleep", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace sound_previewing_test
}  // namespace nimbril
