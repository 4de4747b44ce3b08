#include <gtest/gtest.h>

#include <algorithm>

#include <unicode/locid.h>

#include "app/gallery/scenario_builders.h"
#include "app/gallery/sound_fixtures.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace sound_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("UTC", 2026, 2, 9, 16, 0);

class SoundScenes : public ::testing::Test {
protected:
    SoundScenes() : m_pinned("en_US", "UTC") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = ScenarioBuilders::sound(kNow);
    }
    std::vector<Scenario> scenes;

private:
    PinnedLocale m_pinned;
};

std::vector<std::string> titles(const Vesk& card) {
    std::vector<std::string> made;
    for (const VeskAction& action : card.payload.actions) made.push_back(action.label);
    return made;
}

bool offers(const Vesk& card, const std::string& title) {
    const std::vector<std::string> all = titles(card);
    return std::find(all.begin(), all.end(), title) != all.end();
}

TEST_F(SoundScenes, SeventeenScenesInTheirOrder) {
    const std::vector<std::string> expected = {"S01-sound-ear-muted",
                                               "S1x-sound-tiles-speakers",
                                               "S1x-sound-tiles-airpods",
                                               "S1x-sound-tiles-muted",
                                               "S1x-sound-tiles-in-call",
                                               "S1x-sound-tiles-virtual",
                                               "S1x-sound-tiles-alone",
                                               "S1x-sound-tiles-alone-muted",
                                               "S1x-sound-tiles-hover",
                                               "S1y-sound-open-output",
                                               "S1y-sound-open-output-not-asked",
                                               "S1y-sound-open-output-connecting",
                                               "S1y-sound-open-mic-muted",
                                               "S1y-sound-open-output-alone-muted",
                                               "S2x-sound-rows-speakers",
                                               "S2x-sound-rows-muted",
                                               "S2x-sound-rows-hover"};
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) names.push_back(scene.name);
    EXPECT_EQ(names, expected);
}

// What each device situation offers on the output card and says on the microphone card.
TEST_F(SoundScenes, SnapshotsGiveTheirCards) {
    struct Case {
        const char* word;
        const char* micValue;
        std::vector<std::string> offered;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"speakers", "Mute", {"Beats Studio Pro", "Mute"}, {"Microsoft Teams Audio", "Connect headphones…"}},
        {"muted", "Unmute", {}, {"Microsoft Teams Audio"}},
        {"in-call", "Mute", {}, {"Microsoft Teams Audio"}},
        {"virtual", "Mute", {}, {"Microsoft Teams Audio"}},
        {"alone", "Mute", {"Mute"}, {"Beats Studio Pro", "Connecting…"}},
        {"alone-muted", "Mute", {"Unmute"}, {"Beats Studio Pro"}},
        {"output-not-asked", "Mute", {"Connect headphones…"}, {"Beats Studio Pro"}},
        {"output-connecting", "Mute", {"Connecting…"}, {"Beats Studio Pro"}},
    };
    for (const Case& c : cases) {
        const std::vector<Vesk> cards = SoundFixtures::vesks(SoundFixtures::snapshot(c.word), kNow);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[0].id(), "builtin.sound/mic");
        EXPECT_EQ(cards[0].arrival, 1);
        EXPECT_EQ(cards[1].id(), "builtin.sound/output");
        EXPECT_EQ(cards[1].arrival, 2);
        EXPECT_DOUBLE_EQ(cards[1].receivedAt, kNow);
        EXPECT_TRUE(offers(cards[0], c.micValue)) << c.word;
        for (const std::string& title : c.offered) EXPECT_TRUE(offers(cards[1], title)) << c.word << ": " << title;
        for (const std::string& title : c.absent) EXPECT_FALSE(offers(cards[1], title)) << c.word << ": " << title;
        // Virtual devices are never offered as outputs.
        for (const VeskAction& action : cards[1].payload.actions)
            EXPECT_NE(action.id, "output.MSTeamsAudioDevice") << c.word;
    }
    EXPECT_EQ(SoundFixtures::vesks(SoundFixtures::snapshot("alone-muted"), kNow)[1].payload.subtitle, "Muted");
    EXPECT_THROW(SoundFixtures::snapshot("radio"), std::invalid_argument);
}

TEST_F(SoundScenes, OpenScenesOpenTheirCard) {
    for (const Scenario& scene : scenes) {
        const bool opens = scene.name.rfind("S1y-", 0) == 0;
        ASSERT_EQ(static_cast<bool>(scene.configureModel), opens) << scene.name;
        if (!opens) continue;
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        scene.configureModel(model);
        EXPECT_EQ(model.panel().openVeskID,
                  scene.name == "S1y-sound-open-mic-muted" ? "builtin.sound/mic" : "builtin.sound/output")
            << scene.name;
    }
    EXPECT_EQ(scenes.at(8).hoveredVeskID, "builtin.sound/output");
    EXPECT_EQ(scenes.at(16).hoveredVeskID, "builtin.sound/output");
    EXPECT_EQ(scenes.at(0).vesks.size(), 4u);
}

TEST_F(SoundScenes, TwoBuildsAlike) {
    const std::vector<Scenario> again = ScenarioBuilders::sound(kNow);
    for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(again[i].vesks, scenes[i].vesks) << scenes[i].name;
}

}  // namespace sound_scenarios_test
}  // namespace nimbril
