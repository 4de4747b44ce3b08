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

namespace nimbril {
namespace chime_player_test {

float loudest(const std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

struct LengthCase {
    SoundCue cue;
    std::size_t samples;
    double peakDBFS;
};

TEST(ChimeSynthesisTest, EachCueHasItsLengthAndPeak) {
    const std::vector<LengthCase> cases = {
        {SoundCue::failure, 8820, -20}, {SoundCue::success, 7277, -22}, {SoundCue::attention, 6175, -18}};
    for (const LengthCase& c : cases) {
        const Chime& chime = chimeFor(c.cue);
        EXPECT_EQ(chime.peakDBFS, c.peakDBFS);
        const std::vector<float> samples = chimeSamples(chime.voices, chime.peakDBFS, 44100);
        EXPECT_EQ(samples.size(), c.samples) << static_cast<int>(c.cue);
        EXPECT_FLOAT_EQ(loudest(samples), static_cast<float>(std::pow(10.0, c.peakDBFS / 20)));
    }
}

TEST(ChimeSynthesisTest, VoicesStartAndEndOnTheirSamples) {
    // Success's second voice starts at 3307.5 samples, rounded away from zero to 3308; its
    // attack starts from silence, so the first sound is the sample after.
    const Chime& success = chimeFor(SoundCue::success);
    const std::vector<float> second = chimeSamples({success.voices[1]}, -22, 44100);
    const auto firstSound = std::find_if(second.begin(), second.end(), [](float s) { return s != 0; });
    EXPECT_EQ(firstSound - second.begin(), 3308 + 1);
    // Attention's voices fill samples 0 to 6173; the last of its 6175 samples stays silent.
    const std::vector<float> attention = chimeSamples(chimeFor(SoundCue::attention).voices, -18, 44100);
    EXPECT_NE(attention[1], 0.0f);
    EXPECT_EQ(attention[6174], 0.0f);
}

TEST(ChimeSynthesisTest, NothingToPlayGivesOneSilentSample) {
    EXPECT_EQ(chimeSamples({}, -18, 44100), std::vector<float>{0.0f});
    const ChimeVoice broken{-1, NAN, 0, 0, 440, 440, 1};
    const ChimeVoice endless{0, 1e12, 0, 0, 440, 440, 1};
    EXPECT_EQ(chimeSamples({broken, endless}, -18, 44100), std::vector<float>{0.0f});
}

class ChimePlayerTest : public ::testing::Test {
protected:
    void playAt(double seconds, SoundCue cue) {
        scheduler.advance(seconds - clock.now());
        player.play(cue);
    }

    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    FakeAudioOutput output;
    FakeSystemEvents events;
    ChimePlayer player{output, events, clock, scheduler};
};

struct ChatterCase {
    SoundCue first;
    SoundCue second;
    double secondAt;
    std::size_t played;
};

TEST(ChimePlayerChatterTest, SuccessAndFailureWaitThreeSecondsAfterAnyCue) {
    using C = SoundCue;
    const std::vector<ChatterCase> cases = {
        {C::success, C::failure, 2.9, 1},
        {C::success, C::failure, 3.0, 2},
        {C::attention, C::success, 1.0, 1},
        {C::success, C::attention, 1.0, 2},
    };
    for (const ChatterCase& c : cases) {
        ManualClock clock{0};
        ManualScheduler scheduler{clock};
        FakeAudioOutput output;
        FakeSystemEvents events;
        ChimePlayer player{output, events, clock, scheduler};
        player.play(c.first);
        scheduler.advance(c.secondAt);
        player.play(c.second);
        EXPECT_EQ(output.played.size(), c.played) << c.secondAt;
    }
}

TEST_F(ChimePlayerTest, TheOutputIsReleasedFiveSecondsAfterTheLastCue) {
    playAt(0, SoundCue::attention);
    playAt(1, SoundCue::attention);
    EXPECT_EQ(output.starts, 1);
    scheduler.advance(4.9);
    EXPECT_TRUE(output.running);
    scheduler.advance(0.1);
    EXPECT_FALSE(output.running);
    playAt(7, SoundCue::attention);
    EXPECT_EQ(output.starts, 2);
    EXPECT_EQ(output.played.size(), 3u);
}

TEST_F(ChimePlayerTest, SilentWhileOffLockedOrAsleep) {
    player.setEnabled(false);
    playAt(0, SoundCue::attention);
    player.setEnabled(true);
    // Switched off, the cue left no mark: a success right after still plays.
    playAt(0.5, SoundCue::success);
    EXPECT_EQ(output.played.size(), 1u);
    events.send(SystemEvent::locked);
    playAt(10, SoundCue::attention);
    events.send(SystemEvent::unlocked);
    events.send(SystemEvent::screensAsleep);
    playAt(11, SoundCue::attention);
    events.send(SystemEvent::screensAwake);
    playAt(12, SoundCue::attention);
    EXPECT_EQ(output.played.size(), 2u);
}

TEST_F(ChimePlayerTest, OwnSoundsSkipTheChatterRuleButNotTheLockOrSwitch) {
    const Chime own{{{0, 0.05, 0.005, 0.04, 1000, 1000, 1.0}}, -27};
    playAt(0, SoundCue::success);
    player.play(own);
    player.play(own);
    EXPECT_EQ(output.played.size(), 3u);
    EXPECT_NEAR(static_cast<double>(output.played.back().size()), 0.05 * AudioOutput::kSampleRate, 1);
    events.send(SystemEvent::locked);
    player.play(own);
    events.send(SystemEvent::unlocked);
    player.setEnabled(false);
    player.play(own);
    EXPECT_EQ(output.played.size(), 3u);
    EXPECT_EQ(output.starts, 1);
}

TEST_F(ChimePlayerTest, ThePreviewPlaysQuieterWhileOffButNeverLockedOrAsleep) {
    player.setEnabled(false);
    player.playPreview();
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_NEAR(loudest(output.played[0]), std::pow(10.0, -18.0 / 20.0), 1e-3);
    // It leaves no quiet time behind: a success right after plays.
    player.setEnabled(true);
    playAt(0.5, SoundCue::success);
    EXPECT_EQ(output.played.size(), 2u);

    events.send(SystemEvent::locked);
    player.playPreview();
    events.send(SystemEvent::unlocked);
    events.send(SystemEvent::screensAsleep);
    player.playPreview();
    events.send(SystemEvent::screensAwake);
    EXPECT_EQ(output.played.size(), 2u);
    player.playPreview();
    EXPECT_EQ(output.played.size(), 3u);
}

TEST_F(ChimePlayerTest, WithoutASoundServerTheCueIsSkippedButCounts) {
    output.available = false;
    playAt(0, SoundCue::success);
    EXPECT_TRUE(output.played.empty());
    output.available = true;
    playAt(1, SoundCue::failure);
    EXPECT_TRUE(output.played.empty()) << "the skipped cue still set the time of the last one";
    playAt(3, SoundCue::failure);
    EXPECT_EQ(output.played.size(), 1u);
}

}  // namespace chime_player_test
}  // namespace nimbril
