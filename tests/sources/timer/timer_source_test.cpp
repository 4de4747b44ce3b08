#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/timer/timer_source.h"
#include "app/sources/builtins/timer/timer_state_json.h"
#include "app/system/preferences_store.h"
#include "tests/sources/timer/timer_test_support.h"

namespace nimbril {
namespace timer_source_test {

using namespace testing;

const char* const kNotATime = "Not a time. Try 10m, 1h30 or 5:00.";

// The timer over fakes: a manual clock and scheduler, events sent by hand, options and state in
// memory. Days and times of day are taken in UTC, written in en_GB.
class TimerSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_GB"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
    }

    std::unique_ptr<TimerSource> make(
        std::vector<PreferenceDefinition> definitions = BuiltinDescriptors::timer().preferences) {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.timer", "Timer", "timer", IconTint::Orange};
        setup.receive = [this](VeskMessage message, const VeskSource&) {
            if (const auto* update = std::get_if<VeskUpdate>(&message)) cards.push_back(update->payload);
        };
        setup.preferenceDefinitions = std::move(definitions);
        setup.preferences = preferences;
        setup.state = state;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        return std::make_unique<TimerSource>(context, TimerSource::Ports{.scheduler = scheduler, .events = events});
    }

    void setOption(const char* name, PreferenceValue value) {
        const auto* definition = BuiltinDescriptors::timer().preference(name);
        preferences->setValue(value, name, "builtin.timer", definition);
    }

    void store(const TimerState& stored) {
        state->set("builtin.timer.state", DefaultsData{nlohmann::json(stored).dump()});
    }
    std::optional<TimerState> stored() const {
        const auto data = state->dataValue("builtin.timer.state");
        if (!data) return std::nullopt;
        return nlohmann::json::parse(data->bytes).get<TimerState>();
    }

    const VeskPayload& last() const { return cards.back(); }

    ManualClock clock{kNoon};
    ManualScheduler scheduler{clock};
    FakeSystemEvents events;
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::shared_ptr<SourceContext> context;
    std::vector<VeskPayload> cards;
};

TEST_F(TimerSourceTest, FirstStartShowsTheIdleCardAndStoresANewState) {
    auto source = make();
    source->start();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(last().id, "builtin.timer/timer");
    EXPECT_EQ(last().title, "Timer");
    EXPECT_EQ(last().subtitle, "Focus session");
    EXPECT_EQ(last().content.as<CountdownContent>()->pausedRemaining, 1500);
    EXPECT_EQ(state->dataValue("builtin.timer.state")->bytes,
              R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"focused":0,"sessions":0}})");
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(TimerSourceTest, AStateThatDoesNotReadStartsNewAndIsOverwritten) {
    state->set("builtin.timer.state", DefaultsData{R"({"activity":{"idle":{},"countdown":{}},"completedInCycle":3})"});
    auto source = make();
    source->start();
    EXPECT_EQ(stored(), TimerState{});
    EXPECT_EQ(last().subtitle, "Focus session");
}

TEST_F(TimerSourceTest, OptionsAreRoundedAndHeldInTheirRanges) {
    struct Case {
        const char* option;
        PreferenceValue value;
        double focus;
        std::int64_t sessions;
    };
    const Case cases[] = {
        {"focusMinutes", 0.0, 60, 4},       {"focusMinutes", 500.0, 14400, 4},  {"focusMinutes", 2.5, 180, 4},
        {"focusMinutes", -2.5, 60, 4},      {"focusMinutes", 1e300, 14400, 4},  {"sessionsPerCycle", 20.0, 1500, 12},
        {"sessionsPerCycle", 0.0, 1500, 1}, {"sessionsPerCycle", 3.5, 1500, 4}, {"sessionsPerCycle", -1e300, 1500, 1},
    };
    for (const Case& c : cases) {
        preferences = std::make_shared<PreferencesStore>(std::make_shared<MemoryDefaultsStore>(),
                                                         std::make_shared<MemorySecretsStore>());
        state = std::make_shared<MemoryDefaultsStore>();
        setOption(c.option, c.value);
        auto source = make();
        source->start();
        EXPECT_EQ(last().content.as<CountdownContent>()->pausedRemaining, c.focus) << c.option;
        source->perform("focus", "builtin.timer/timer", std::nullopt);
        EXPECT_EQ(last().subtitle->rfind("Session 1 of " + std::to_string(c.sessions) + " ", 0), 0u) << c.option;
        source->stop();
    }
}

TEST_F(TimerSourceTest, ValuesThatAreNotNumbersGiveTheFallbacks) {
    // A text, a switch and numbers that are not finite, as the options might hold them.
    const PreferenceValue odd[] = {std::string("abc"), true, std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (const auto& value : odd) {
        auto definitions = BuiltinDescriptors::timer().preferences;
        for (auto& definition : definitions) definition.defaultValue = value;
        preferences = nullptr;
        auto source = make(definitions);
        source->start();
        EXPECT_EQ(last().content.as<CountdownContent>()->pausedRemaining, 1500);
        source->perform("focus", "builtin.timer/timer", std::nullopt);
        EXPECT_EQ(last().subtitle->rfind("Session 1 of 4 ", 0), 0u);
        source->stop();
        state = std::make_shared<MemoryDefaultsStore>();
    }
}

TEST_F(TimerSourceTest, APreferenceChangeUpdatesTheIdleCardAtOnce) {
    auto source = make();
    source->start();
    setOption("focusMinutes", 50.0);
    source->preferenceChanged("focusMinutes");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(last().content.as<CountdownContent>()->pausedRemaining, 3000);
}

TEST_F(TimerSourceTest, TypedTimes) {
    struct Case {
        const char* input;
        std::string title;
        std::optional<std::string> subtitle;
    };
    const Case cases[] = {
        {"abc", "Timer", kNotATime},
        {"", "Timer", kNotATime},
        {"0", "Timer", "Enter a time longer than zero."},
        {"25h", "Timer", "Timers go up to 24 hours."},
        {"stopwatch", "Stopwatch", std::nullopt},
        {"pomodoro", "Focus", "Session 1 of 4 \xC2\xB7 Ends 12:25"},
        {"10m", "Timer", "Ends 12:10"},
    };
    for (const Case& c : cases) {
        state = std::make_shared<MemoryDefaultsStore>();
        auto source = make();
        source->start();
        source->perform("custom", "builtin.timer/timer", std::string(c.input));
        EXPECT_EQ(last().title, c.title) << c.input;
        EXPECT_EQ(last().subtitle, c.subtitle) << c.input;
        source->stop();
    }
    EXPECT_EQ(std::get<TimerState::Countdown>(stored()->activity).duration, 600);
}

TEST_F(TimerSourceTest, ANoticeGoesAwayByItselfAfterEightSeconds) {
    auto source = make();
    source->start();
    source->perform("custom", "builtin.timer/timer", std::string(""));
    EXPECT_EQ(last().subtitle, kNotATime);
    const std::size_t shown = cards.size();
    scheduler.advance(7.9);
    EXPECT_EQ(cards.size(), shown);
    scheduler.advance(0.1);
    ASSERT_EQ(cards.size(), shown + 1);
    EXPECT_EQ(last().subtitle, "Focus session");
    EXPECT_FALSE(stored()->notice);
}

TEST_F(TimerSourceTest, PressesThatMeanNothingSendNothing) {
    auto source = make();
    source->start();
    const auto before = state->dataValue("builtin.timer.state");
    for (const char* id : {"custom", "nonsense", "timer.0", "Pause"})
        source->perform(id, "builtin.timer/timer", std::nullopt);
    EXPECT_EQ(cards.size(), 1u);
    EXPECT_EQ(state->dataValue("builtin.timer.state"), before);
}

TEST_F(TimerSourceTest, EveryRecognisedPressSavesAndSendsEvenWhenNothingChanges) {
    auto source = make();
    source->start();
    state->remove("builtin.timer.state");
    source->perform("pause", "builtin.timer/timer", std::nullopt);
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_EQ(stored(), TimerState{});
    EXPECT_EQ(last().seq, 2);
}

TEST_F(TimerSourceTest, FocusEndsOnTimeAndSurvivesARestart) {
    auto source = make();
    source->start();
    source->perform("focus", "builtin.timer/timer", std::nullopt);
    EXPECT_EQ(last().title, "Focus");
    // The end is waited for exactly: the scheduler wakes no sooner, and nothing else is due.
    EXPECT_EQ(scheduler.nextDueTime(), kNoon + 1500);
    source->stop();
    source.reset();

    clock.advance(600);
    source = make();
    source->start();
    EXPECT_EQ(last().title, "Focus");
    EXPECT_EQ(last().content.as<CountdownContent>()->target, kNoon + 1500);
    scheduler.advance(900);
    EXPECT_EQ(last().title, "Focus done");
    EXPECT_EQ(last().subtitle, "Session 1 of 4 complete");
    EXPECT_EQ(stored()->completedInCycle, 1);
}

TEST_F(TimerSourceTest, ACountdownThatEndedWhileClosedStartsFinishedOrIdle) {
    struct Case {
        double endedAgo;
        const char* title;
    };
    for (const Case& c : {Case{30, "Timer done"}, Case{599, "Timer done"}, Case{600, "Timer"}}) {
        state = std::make_shared<MemoryDefaultsStore>();
        store(stateWith(countdown(Mode::timer, 300, kNoon - 300 - c.endedAgo)));
        auto source = make();
        source->start();
        EXPECT_EQ(last().title, c.title) << c.endedAgo;
        source->stop();
    }
}

TEST_F(TimerSourceTest, WakingRefreshesAtOnceAndAClockChangeToo) {
    for (const SystemEvent event : {SystemEvent::woke, SystemEvent::clockChanged}) {
        state = std::make_shared<MemoryDefaultsStore>();
        clock.set(kNoon);
        auto source = make();
        source->start();
        source->perform("timer.5", "builtin.timer/timer", std::nullopt);
        // The computer slept past the end; the pending wait has not come round yet.
        clock.advance(400);
        events.send(SystemEvent::timeZoneChanged);
        EXPECT_EQ(last().title, "Timer");
        events.send(event);
        EXPECT_EQ(last().title, "Timer done");
        source->stop();
    }
}

TEST_F(TimerSourceTest, AfterStopNeitherADeadlineNorAWakeRefreshes) {
    auto source = make();
    source->start();
    source->perform("timer.1", "builtin.timer/timer", std::nullopt);
    source->stop();
    const std::size_t shown = cards.size();
    scheduler.advance(120);
    events.send(SystemEvent::woke);
    EXPECT_EQ(cards.size(), shown);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(TimerSourceTest, APausedCountdownWakesAtItsFifteenMinuteMark) {
    auto source = make();
    source->start();
    source->perform("timer.30", "builtin.timer/timer", std::nullopt);
    clock.advance(60);
    source->perform("pause", "builtin.timer/timer", std::nullopt);
    EXPECT_EQ(last().state, VeskState::Running);
    EXPECT_EQ(last().subtitle, "Paused");
    EXPECT_EQ(scheduler.nextDueTime(), kNoon + 60 + 900);
    scheduler.advance(900);
    EXPECT_EQ(last().state, VeskState::Idle);
    EXPECT_EQ(last().subtitle, "Paused since 12:01");
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace timer_source_test
}  // namespace nimbril
