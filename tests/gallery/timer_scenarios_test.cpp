#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/gallery_builtins.h"
#include "app/gallery/scenario_builders.h"
#include "app/gallery/time_fixtures.h"
#include "app/model/session_content.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "app/sources/builtins/timer/timer_presenter.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace timer_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

// Half past two in the afternoon in Los Angeles.
const double kNow = wallClock("America/Los_Angeles", 2026, 3, 17, 14, 30);
const std::string kTimerID = "builtin.timer/timer";

class TimerScenes : public ::testing::Test {
protected:
    TimerScenes() : m_pinned("en_US", "America/Los_Angeles") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "America/Los_Angeles");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = ScenarioBuilders::timer(kNow);
    }

    const Scenario& named(const std::string& name) const {
        const auto found =
            std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
        if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
        return *found;
    }
    static const Vesk* timerCard(const Scenario& scene) {
        const auto found = std::find_if(scene.vesks.begin(), scene.vesks.end(),
                                        [](const Vesk& v) { return v.source.id == "builtin.timer"; });
        return found == scene.vesks.end() ? nullptr : &*found;
    }

    std::vector<Scenario> scenes;

private:
    PinnedLocale m_pinned;
};

TEST_F(TimerScenes, FiftySevenScenesInTheirOrder) {
    const std::vector<std::string> expected = {"T01-timer-ear-running",
                                               "T02-timer-ear-paused",
                                               "T03-timer-ear-done",
                                               "T04-timer-ear-long",
                                               "T05-timer-ear-stopwatch",
                                               "T05-timer-ear-stopwatch-paused",
                                               "T06-timer-ear-label",
                                               "T07-timer-ear-idle-always",
                                               "T1x-timer-tile-idle",
                                               "T1x-timer-tile-running",
                                               "T1x-timer-tile-paused",
                                               "T1x-timer-tile-done",
                                               "T1x-timer-tile-stopwatch",
                                               "T1x-timer-tile-stopwatch-paused",
                                               "T1x-timer-tile-error",
                                               "T1x-timer-tile-idle-hover",
                                               "T1z-meeting-open",
                                               "T1y-timer-open-idle",
                                               "T1y-timer-open-idle-mid-cycle",
                                               "T1y-timer-open-running",
                                               "T1y-timer-open-break",
                                               "T1y-timer-open-just-stopped",
                                               "T1y-timer-open-just-restarted",
                                               "T2x-timer-row-idle",
                                               "T2x-timer-row-idle-hover",
                                               "T2x-timer-row-idle-mid-cycle",
                                               "T2x-timer-row-idle-mid-cycle-hover",
                                               "T2x-timer-row-running",
                                               "T2x-timer-row-running-hover",
                                               "T2x-timer-row-paused",
                                               "T2x-timer-row-paused-hover",
                                               "T2x-timer-row-break",
                                               "T2x-timer-row-break-hover",
                                               "T2x-timer-row-done",
                                               "T2x-timer-row-done-hover",
                                               "T2x-timer-row-stopwatch",
                                               "T2x-timer-row-stopwatch-hover",
                                               "T2x-timer-row-stopwatch-paused",
                                               "T2x-timer-row-stopwatch-paused-hover",
                                               "T2x-timer-row-error",
                                               "T2x-timer-row-error-hover",
                                               "T2x-timer-row-running-command",
                                               "T3x-timer-hero-idle",
                                               "T3x-timer-hero-running",
                                               "T3x-timer-hero-paused",
                                               "T3x-timer-hero-countdown",
                                               "T3x-timer-hero-break",
                                               "T3x-timer-hero-focus-done",
                                               "T3x-timer-hero-cycle-done",
                                               "T3x-timer-hero-break-done",
                                               "T3x-timer-hero-timer-done",
                                               "T3x-timer-hero-stopwatch",
                                               "T3x-timer-hero-stopwatch-paused",
                                               "T3x-timer-hero-error",
                                               "T40-timer-peek-focus-done",
                                               "T41-timer-peek-break-done",
                                               "T42-timer-peek-timer-done"};
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) names.push_back(scene.name);
    EXPECT_EQ(names, expected);
}

// One timer card at most, always under the one id; only the finished sessions are loud.
TEST_F(TimerScenes, OneTimerCardAndOnlyFinishedSessionsLoud) {
    for (const Scenario& scene : scenes) {
        const auto timers = std::count_if(scene.vesks.begin(), scene.vesks.end(),
                                          [](const Vesk& v) { return v.source.id == "builtin.timer"; });
        EXPECT_EQ(timers, scene.name == "T1z-meeting-open" ? 0 : 1) << scene.name;
        const bool done = scene.name.find("done") != std::string::npos;
        for (const Vesk& card : scene.vesks) {
            if (card.source.id == "builtin.timer") {
                EXPECT_EQ(card.id(), kTimerID) << scene.name;
            }
            const bool loud = done && card.source.id == "builtin.timer";
            EXPECT_EQ(card.loudUntil, loud ? std::optional<double>(kNow + 4) : std::nullopt) << scene.name;
        }
    }
    for (const char* peek : {"T40-timer-peek-focus-done", "T41-timer-peek-break-done", "T42-timer-peek-timer-done"}) {
        EXPECT_EQ(named(peek).kind, Scenario::Kind::peek);
        ASSERT_EQ(named(peek).vesks.size(), 1u) << peek;
    }
}

TEST_F(TimerScenes, TimesLeftAndPausedStates) {
    struct Case {
        const char* word;
        double left;  // the countdown's remainder at now, or the stopwatch's elapsed time
    };
    const Case cases[] = {{"long", 4350}, {"running", 1122},  {"paused", 665},          {"countdown", 249},
                          {"break", 200}, {"stopwatch", 247}, {"stopwatch-paused", 751}};
    for (const Case& c : cases) {
        const TimerState state = TimeFixtures::timerState(c.word, kNow);
        if (const auto* countdown = std::get_if<TimerState::Countdown>(&state.activity)) {
            EXPECT_DOUBLE_EQ(countdown->remaining(kNow), c.left) << c.word;
            EXPECT_FALSE(countdown->pausedAt) << c.word;
        } else {
            const auto& watch = std::get<TimerState::Stopwatch>(state.activity);
            EXPECT_DOUBLE_EQ(watch.pausedElapsed.value_or(kNow - watch.startedAt), c.left) << c.word;
            EXPECT_FALSE(watch.pausedAt) << c.word;
        }
    }
    // The long countdown's chip counts to now + 4350 s.
    const auto& chip = named("T04-timer-ear-long").vesks.at(0).payload.content.as<CountdownContent>();
    ASSERT_TRUE(chip);
    EXPECT_DOUBLE_EQ(chip->target, kNow + 4350);
    ASSERT_EQ(named("T04-timer-ear-long").vesks.size(), 1u);
    const TimerState paused = TimeFixtures::timerState("paused", kNow);
    EXPECT_EQ(std::get<TimerState::Countdown>(paused.activity).pausedRemaining, 665);
    EXPECT_FALSE(TimeFixtures::timerState("error", kNow).noticeUntil);
    EXPECT_THROW(TimeFixtures::timerState("lunch", kNow), std::invalid_argument);
}

bool hasUndo(const VeskPayload& card) {
    return std::any_of(card.actions.begin(), card.actions.end(),
                       [](const VeskAction& a) { return a.id == "undo" && a.label == "Undo"; });
}

// Undo stays for ten seconds after a stop or a restart.
TEST_F(TimerScenes, UndoUntilTenSecondsAfter) {
    struct Case {
        const char* word;
        std::int64_t completed;
        double left;
    };
    const Case cases[] = {{"just-stopped", 0, -1}, {"just-restarted", 1, 1500}};
    for (const Case& c : cases) {
        const TimerState state = TimeFixtures::timerState(c.word, kNow);
        ASSERT_TRUE(state.undo) << c.word;
        EXPECT_DOUBLE_EQ(state.undo->until, kNow + 10) << c.word;
        EXPECT_EQ(state.completedInCycle, c.completed) << c.word;
        if (c.left > 0) {
            EXPECT_DOUBLE_EQ(std::get<TimerState::Countdown>(state.activity).remaining(kNow), c.left);
        }
        EXPECT_TRUE(hasUndo(TimeFixtures::timer(state, kNow))) << c.word;
        EXPECT_TRUE(hasUndo(TimeFixtures::timer(state, kNow + 9.5))) << c.word;
        EXPECT_FALSE(hasUndo(TimeFixtures::timer(state, kNow + 10))) << c.word;
        const Vesk& shown = named(std::string("T1y-timer-open-") + c.word).vesks.at(0);
        EXPECT_TRUE(hasUndo(shown.payload)) << c.word;
    }
}

TEST_F(TimerScenes, CommandSelectsWithoutHover) {
    const Scenario& scene = named("T2x-timer-row-running-command");
    EXPECT_TRUE(scene.commandHeld);
    EXPECT_FALSE(scene.optionHeld);
    EXPECT_EQ(scene.selectedVeskID, kTimerID);
    EXPECT_FALSE(scene.hoveredVeskID);
    EXPECT_EQ(named("T2x-timer-row-paused-hover").hoveredVeskID, kTimerID);
    EXPECT_EQ(named("T1x-timer-tile-idle-hover").hoveredVeskID, kTimerID);
}

// The seven open scenes open their card and answer built-in options only.
TEST_F(TimerScenes, OpenScenesOpenTheirCardWithBuiltinOptions) {
    for (const Scenario& scene : scenes) {
        const bool opens = scene.name.rfind("T1y-", 0) == 0 || scene.name == "T1z-meeting-open";
        EXPECT_EQ(static_cast<bool>(scene.configureModel), opens) << scene.name;
        EXPECT_EQ(static_cast<bool>(scene.configureCatalog), opens) << scene.name;
        if (!opens) continue;
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        scene.configureModel(model);
        EXPECT_EQ(model.panel().openVeskID, scene.name == "T1z-meeting-open" ? "dev.nimbril.calendar/next" : kTimerID)
            << scene.name;
    }
    EXPECT_EQ(named("T1z-meeting-open").vesks.at(0).source.id, "builtin.calendar");
    const auto builtins = std::make_shared<GalleryBuiltins>();
    const auto timer = GalleryBuiltins::options(builtins, "builtin.timer");
    ASSERT_TRUE(timer);
    std::vector<std::string> names;
    for (const PreferenceDefinition& definition : timer->definitions) names.push_back(definition.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"focusMinutes", "shortBreakMinutes", "longBreakMinutes", "sessionsPerCycle"}));
    EXPECT_FALSE(timer->backing->preferenceValue("focusMinutes", "builtin.timer"));
    EXPECT_TRUE(GalleryBuiltins::options(builtins, "builtin.keepawake"));
    EXPECT_FALSE(GalleryBuiltins::options(builtins, "dev.nimbril.calendar"));
    EXPECT_FALSE(GalleryBuiltins::options(builtins, "dev.nimbril.claude-code"));
}

// Two builds at the same moment are alike.
TEST_F(TimerScenes, TwoBuildsAlike) {
    const std::vector<Scenario> again = ScenarioBuilders::timer(kNow);
    ASSERT_EQ(again.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(again[i].name, scenes[i].name);
        EXPECT_EQ(again[i].vesks, scenes[i].vesks) << scenes[i].name;
        EXPECT_EQ(again[i].layout, scenes[i].layout) << scenes[i].name;
    }
}

}  // namespace timer_scenarios_test
}  // namespace nimbril
