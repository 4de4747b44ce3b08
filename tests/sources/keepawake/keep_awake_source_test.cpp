#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/power/power_sources.h"
#include "app/platform/power/wake_holding.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/system_load/system_load.h"
#include "app/sources/builtins/keepawake/keep_awake_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace keep_awake_source_test {

// Monday 2 March 2026, 14:00 UTC.
constexpr double kStart = 1772460000;
constexpr double kHour = 3600;
const std::string kNarrowSpace = "\xE2\x80\xAF";

nlohmann::json battery(int percent, bool plugged = false) {
    return {{"Type", "InternalBattery"},
            {"Current Capacity", percent},
            {"Max Capacity", 100},
            {"Power Source State", plugged ? "AC Power" : "Battery Power"}};
}

class KeepAwakeSourceTest : public ::testing::Test {
protected:
    KeepAwakeSourceTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
        load.boot = kStart - 24 * kHour;
    }

    void start() {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.keepawake", "Keep Awake", "cup.and.heat.waves.fill", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = KeepAwakeSource::descriptor().preferences;
        setup.preferences = preferences;
        setup.state = stateSuite;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        source = std::make_unique<KeepAwakeSource>(
            context, KeepAwakeSource::Ports{
                         .wake = wake, .power = power, .load = load, .scheduler = scheduler, .events = events});
        source->start();
    }

    void press(const std::string& id, std::optional<std::string> input = std::nullopt) {
        source->perform(id, "builtin.keepawake/awake", input);
    }

    void setOption(const char* name, PreferenceValue value) {
        const auto& definitions = KeepAwakeSource::descriptor().preferences;
        const auto* definition = &*std::find_if(definitions.begin(), definitions.end(),
                                                [&](const PreferenceDefinition& d) { return d.name == name; });
        preferences->setValue(value, name, "builtin.keepawake", definition);
        source->preferenceChanged(name);
    }

    void batteryAt(int percent, bool plugged = false) {
        power.sources = {battery(percent, plugged)};
        power.send(PowerChange::sources);
    }

    void save(const KeepAwakeState& state) {
        stateSuite->set("builtin.keepawake.state", DefaultsData{nlohmann::json(state).dump()});
    }

    VeskPayload last() const { return sentCards(sent).back(); }
    std::optional<std::string> subtitle() const { return last().subtitle; }
    bool removedAny() const {
        return std::any_of(sent.begin(), sent.end(),
                           [](const VeskMessage& m) { return std::holds_alternative<VeskRemove>(m); });
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeSystemEvents events;
    FakeSystemLoad load;
    FakePowerSources power;
    FakeWakeHolding wake;
    std::shared_ptr<MemoryDefaultsStore> stateSuite = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<KeepAwakeSource> source;
};

TEST_F(KeepAwakeSourceTest, StartsOffWithNothingHeld) {
    start();
    EXPECT_EQ(last().id, "builtin.keepawake/awake");
    EXPECT_EQ(subtitle(), "Sleeps as usual");
    EXPECT_EQ(wake.held, std::nullopt);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_FALSE(power.isWatched());
}

TEST_F(KeepAwakeSourceTest, AnHourCountsDownAndEndsWithTheHoldReleased) {
    start();
    press("for.60");
    EXPECT_EQ(last().state, VeskState::Running);
    EXPECT_EQ(subtitle(), "Until 3:00" + kNarrowSpace + "PM");
    const VeskPayload card = last();
    const auto* countdown = card.content.as<CountdownContent>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->startedAt, kStart);
    EXPECT_EQ(countdown->target, kStart + kHour);
    EXPECT_EQ(wake.held, true);
    EXPECT_TRUE(power.isWatched());

    scheduler.advance(kHour - 1);
    EXPECT_EQ(last().state, VeskState::Running);
    scheduler.advance(1);
    EXPECT_EQ(last().state, VeskState::Idle);
    EXPECT_EQ(subtitle(), "Sleeps as usual");
    EXPECT_EQ(wake.held, std::nullopt);
    EXPECT_EQ(wake.releases, 1);
    EXPECT_FALSE(power.isWatched());
    EXPECT_EQ(stateSuite->dataValue("builtin.keepawake.state"), std::nullopt);
}

TEST_F(KeepAwakeSourceTest, ExtendingKeepsTheCountdownsStart) {
    start();
    press("for.60");
    clock.advance(600);
    press("add.60");
    EXPECT_EQ(source->state(), (KeepAwakeState{kStart, kStart + 2 * kHour, kStart}));
    EXPECT_EQ(last().content.as<CountdownContent>()->startedAt, kStart);
    scheduler.advance(kHour);
    EXPECT_EQ(last().state, VeskState::Running);
}

TEST_F(KeepAwakeSourceTest, ExtendingWithoutALimitOnlyClearsTheNotice) {
    start();
    press("on");
    press("custom", "zzz");
    EXPECT_EQ(subtitle(), "Not a time. Try 2h, 90m or 6pm.");
    const auto before = source->state();
    press("add.30");
    EXPECT_EQ(source->state(), before);
    EXPECT_EQ(subtitle(), "Until you turn it off");
}

TEST_F(KeepAwakeSourceTest, NoLimitKeepsSince) {
    start();
    press("for.30");
    clock.advance(60);
    press("nolimit");
    EXPECT_EQ(source->state(), (KeepAwakeState{kStart, std::nullopt, std::nullopt}));
    EXPECT_EQ(subtitle(), "Until you turn it off");
    EXPECT_NE(last().content.as<StatContent>(), nullptr);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(KeepAwakeSourceTest, TypedTimesAndTheirFailures) {
    start();
    press("custom");
    EXPECT_TRUE(sent.size() == 1);
    press("custom", "2h");
    EXPECT_EQ(source->state(), (KeepAwakeState{kStart, kStart + 2 * kHour, kStart}));
    press("custom", "zzz");
    EXPECT_EQ(subtitle(), "Not a time. Try 2h, 90m or 6pm.");
    EXPECT_EQ(source->state(), (KeepAwakeState{kStart, kStart + 2 * kHour, kStart}));
    press("custom", "0");
    EXPECT_EQ(subtitle(), "Enter a time longer than zero.");
    press("custom", "1441");
    EXPECT_EQ(subtitle(), "Up to 24 hours. For longer, turn it on with no limit.");
    press("unknown");
    EXPECT_EQ(subtitle(), "Up to 24 hours. For longer, turn it on with no limit.");
    press("for.30");
    EXPECT_EQ(subtitle(), "Until 2:30" + kNarrowSpace + "PM");
}

TEST_F(KeepAwakeSourceTest, TheScreenOptionSwapsTheHoldAtOnce) {
    start();
    press("on");
    EXPECT_EQ(wake.held, true);
    setOption("screen", PreferenceValue(false));
    EXPECT_EQ(wake.held, false);
    EXPECT_EQ(wake.holdsMade, 2);
    setOption("screen", PreferenceValue(true));
    EXPECT_EQ(wake.held, true);
}

TEST_F(KeepAwakeSourceTest, ARefusedHoldTurnsItOffWithANotice) {
    wake.refuses = true;
    start();
    press("for.60");
    EXPECT_EQ(source->state(), std::nullopt);
    EXPECT_EQ(last().state, VeskState::Idle);
    EXPECT_EQ(subtitle(), "The system didn’t let it keep the computer awake.");
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(KeepAwakeSourceTest, TheBatteryFloor) {
    struct Case {
        const char* what;
        std::optional<std::string> floor;
        int onAt;
        bool plugged;
        int fallsTo;
        bool turnsOff;
    };
    const Case cases[] = {
        {"falling to the floor", std::nullopt, 40, false, 10, true},
        {"above the floor", std::nullopt, 40, false, 11, false},
        {"turned on under the floor", std::nullopt, 8, false, 5, false},
        {"never", std::string("0"), 40, false, 2, false},
        {"a higher floor", std::string("50"), 60, false, 50, true},
        {"an unreadable floor is ten", std::string("x"), 40, false, 10, true},
        {"on the adapter", std::nullopt, 40, true, 5, false},
    };
    for (const Case& c : cases) {
        sent.clear();
        wake = FakeWakeHolding{};
        if (c.floor) {
            const auto& definition = KeepAwakeSource::descriptor().preferences.back();
            preferences->setValue(PreferenceValue(*c.floor), "battery", "builtin.keepawake", &definition);
        }
        power.sources = {battery(c.onAt, c.plugged)};
        start();
        press("on");
        EXPECT_EQ(source->startedUnderFloor(), c.onAt <= 10 && !c.plugged) << c.what;
        batteryAt(c.fallsTo, c.plugged);
        EXPECT_EQ(!source->state(), c.turnsOff) << c.what;
        if (c.turnsOff) {
            EXPECT_EQ(subtitle(), "Turned off at " + std::to_string(c.fallsTo) + "% battery") << c.what;
            EXPECT_EQ(wake.held, std::nullopt) << c.what;
        }
        source->stop();
        preferences->setValue(std::nullopt, "battery", "builtin.keepawake",
                              &KeepAwakeSource::descriptor().preferences.back());
        stateSuite->remove("builtin.keepawake.state");
    }
}

TEST_F(KeepAwakeSourceTest, ASavedStateIsHeldAgainOnlyWithinTheSameBoot) {
    struct Case {
        const char* what;
        KeepAwakeState saved;
        std::optional<double> boot;
        bool held;
    };
    const Case cases[] = {
        {"this boot", {kStart - kHour, std::nullopt, std::nullopt}, kStart - 2 * kHour, true},
        {"an earlier boot", {kStart - kHour, std::nullopt, std::nullopt}, kStart - 0.5 * kHour, false},
        {"no boot time", {kStart - kHour, std::nullopt, std::nullopt}, std::nullopt, true},
        {"expired", {kStart - kHour, kStart - 1, kStart - kHour}, kStart - 2 * kHour, false},
        {"limited", {kStart - kHour, kStart + kHour, kStart - kHour}, kStart - 2 * kHour, true},
    };
    for (const Case& c : cases) {
        wake = FakeWakeHolding{};
        load.boot = c.boot;
        save(c.saved);
        start();
        EXPECT_EQ(source->state().has_value(), c.held) << c.what;
        EXPECT_EQ(wake.held.has_value(), c.held) << c.what;
        EXPECT_EQ(last().state, c.held ? VeskState::Running : VeskState::Idle) << c.what;
        EXPECT_EQ(stateSuite->dataValue("builtin.keepawake.state").has_value(), c.held) << c.what;
        source->stop();
    }
}

TEST_F(KeepAwakeSourceTest, AnUnreadableSavedStateStartsOff) {
    stateSuite->set("builtin.keepawake.state", DefaultsData{"{\"until\": 5}"});
    start();
    EXPECT_EQ(source->state(), std::nullopt);
}

TEST_F(KeepAwakeSourceTest, StoppingReleasesButKeepsTheSavedStateAndTheCard) {
    start();
    press("for.60");
    source->stop();
    EXPECT_EQ(wake.held, std::nullopt);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_FALSE(power.isWatched());
    EXPECT_FALSE(removedAny());
    EXPECT_TRUE(stateSuite->dataValue("builtin.keepawake.state").has_value());
    events.send(SystemEvent::woke);
    EXPECT_EQ(wake.held, std::nullopt);
}

TEST_F(KeepAwakeSourceTest, WakingPastTheLimitTurnsItOff) {
    start();
    press("for.60");
    clock.advance(2 * kHour);  // asleep: the wait has not run yet
    events.send(SystemEvent::woke);
    EXPECT_EQ(source->state(), std::nullopt);
    EXPECT_EQ(wake.held, std::nullopt);
}

}  // namespace keep_awake_source_test
}  // namespace nimbril::testing
