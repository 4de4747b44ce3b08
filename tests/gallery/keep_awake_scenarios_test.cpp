#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/gallery_builtins.h"
#include "app/gallery/scenario_builders.h"
#include "app/gallery/time_fixtures.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace keep_awake_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("Europe/Berlin", 2026, 10, 5, 9, 15);
const std::string kAwakeID = "builtin.keepawake/awake";

class KeepAwakeScenes : public ::testing::Test {
protected:
    KeepAwakeScenes() : m_pinned("en_US", "Europe/Berlin") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Europe/Berlin");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = ScenarioBuilders::keepAwake(kNow);
    }
    std::vector<Scenario> scenes;

private:
    PinnedLocale m_pinned;
};

TEST_F(KeepAwakeScenes, TwentySixScenesInTheirOrder) {
    const std::vector<std::string> expected = {
        "K01-keepawake-ear-on",          "K02-keepawake-ear-timed",        "K03-keepawake-ear-label",
        "K1x-keepawake-tile-off",        "K1x-keepawake-tile-on",          "K1x-keepawake-tile-timed",
        "K1x-keepawake-tile-error",      "K1x-keepawake-tile-low-battery", "K1y-keepawake-open-off",
        "K1y-keepawake-open-on",         "K1y-keepawake-open-timed",       "K2x-keepawake-row-off",
        "K2x-keepawake-row-off-hover",   "K2x-keepawake-row-on",           "K2x-keepawake-row-on-hover",
        "K2x-keepawake-row-timed",       "K2x-keepawake-row-timed-hover",  "K2x-keepawake-row-error",
        "K2x-keepawake-row-error-hover", "K2x-keepawake-row-low-battery",  "K2x-keepawake-row-low-battery-hover",
        "K3x-keepawake-hero-off",        "K3x-keepawake-hero-on",          "K3x-keepawake-hero-timed",
        "K3x-keepawake-hero-error",      "K3x-keepawake-hero-low-battery"};
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) names.push_back(scene.name);
    EXPECT_EQ(names, expected);
}

TEST_F(KeepAwakeScenes, StatesAndNotices) {
    struct Case {
        const char* word;
        bool state;
        std::optional<double> until;
        std::optional<std::string> notice;
    };
    const Case cases[] = {{"off", false, std::nullopt, std::nullopt},
                          {"on", true, std::nullopt, std::nullopt},
                          {"timed", true, kNow + 99 * 60, std::nullopt},
                          {"error", false, std::nullopt, "Not a time. Try 2h, 90m or 6pm."},
                          {"low-battery", false, std::nullopt, "Turned off at 10% battery"}};
    for (const Case& c : cases) {
        const TimeFixtures::KeepAwakeShown shown = TimeFixtures::keepAwake(c.word, kNow);
        EXPECT_EQ(shown.state.has_value(), c.state) << c.word;
        EXPECT_EQ(shown.notice, c.notice) << c.word;
        if (shown.state) {
            EXPECT_EQ(shown.state->until, c.until) << c.word;
        }
    }
    const auto timed = *TimeFixtures::keepAwake("timed", kNow).state;
    EXPECT_EQ(timed.limitedAt, kNow - 20 * 60);
    EXPECT_DOUBLE_EQ(TimeFixtures::keepAwake("on", kNow).state->since, kNow - (2 * 3600 + 14 * 60));
    EXPECT_THROW(TimeFixtures::keepAwake("asleep", kNow), std::invalid_argument);
}

TEST_F(KeepAwakeScenes, OneAwakeCardAndHoverTwins) {
    for (const Scenario& scene : scenes) {
        const auto awake =
            std::count_if(scene.vesks.begin(), scene.vesks.end(), [](const Vesk& v) { return v.id() == kAwakeID; });
        EXPECT_EQ(awake, 1) << scene.name;
        for (const Vesk& card : scene.vesks) EXPECT_FALSE(card.loudUntil) << scene.name;
        const std::string suffix = "-hover";
        if (scene.name.size() > suffix.size() && scene.name.ends_with(suffix)) {
            EXPECT_EQ(scene.hoveredVeskID, kAwakeID);
            const std::string plain = scene.name.substr(0, scene.name.size() - suffix.size());
            const auto twin =
                std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == plain; });
            ASSERT_NE(twin, scenes.end()) << plain;
            EXPECT_FALSE(twin->hoveredVeskID);
            EXPECT_EQ(twin->vesks, scene.vesks);
            EXPECT_EQ(twin->layout, scene.layout);
        }
    }
}

// Only off, on and timed open, each on its own card with the built-in options.
TEST_F(KeepAwakeScenes, OnlyKeptStatesOpen) {
    std::set<std::string> opened;
    for (const Scenario& scene : scenes) {
        EXPECT_EQ(static_cast<bool>(scene.configureModel), static_cast<bool>(scene.configureCatalog)) << scene.name;
        if (!scene.configureModel) continue;
        opened.insert(scene.name);
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        scene.configureModel(model);
        EXPECT_EQ(model.panel().openVeskID, kAwakeID);
    }
    EXPECT_EQ(opened,
              (std::set<std::string>{"K1y-keepawake-open-off", "K1y-keepawake-open-on", "K1y-keepawake-open-timed"}));
    const auto options = GalleryBuiltins::options(std::make_shared<GalleryBuiltins>(), "builtin.keepawake");
    ASSERT_TRUE(options);
    ASSERT_EQ(options->definitions.size(), 2u);
    EXPECT_EQ(options->definitions[0].name, "screen");
    EXPECT_EQ(options->definitions[1].name, "battery");
    EXPECT_FALSE(options->backing->preferenceValue("battery", "builtin.keepawake"));
}

TEST_F(KeepAwakeScenes, TwoBuildsAlike) {
    const std::vector<Scenario> again = ScenarioBuilders::keepAwake(kNow);
    ASSERT_EQ(again.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(again[i].vesks, scenes[i].vesks) << scenes[i].name;
}

}  // namespace keep_awake_scenarios_test
}  // namespace nimbril
