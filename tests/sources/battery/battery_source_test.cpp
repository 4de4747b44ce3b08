#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/power/power_sources.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/battery/battery_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace battery_source_test {

constexpr double kStart = 1'700'000'000;

nlohmann::json battery(int percent, bool plugged = false, bool charging = false, bool charged = false) {
    return {{"Type", "InternalBattery"},
            {"Is Present", true},
            {"Current Capacity", percent},
            {"Max Capacity", 100},
            {"Power Source State", plugged ? "AC Power" : "Battery Power"},
            {"Is Charging", charging},
            {"Is Charged", charged},
            {"Time to Empty", -1},
            {"Time to Full Charge", -1}};
}

class BatterySourceTest : public ::testing::Test {
protected:
    BatterySourceTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }

    void start() {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.battery", "Battery", "battery.75percent", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = BatterySource::descriptor().preferences;
        setup.preferences = preferences;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        source = std::make_unique<BatterySource>(
            context, BatterySource::Ports{.power = power, .scheduler = scheduler, .destinations = destinations});
        source->start();
    }

    void setLowLevel(PreferenceValue value) {
        const auto& definition = BatterySource::descriptor().preferences.front();
        preferences->setValue(value, "lowLevel", "builtin.battery", &definition);
    }

    void reading(nlohmann::json description) {
        power.sources = {std::move(description)};
        power.send(PowerChange::sources);
    }

    VeskPayload last() const { return sentCards(sent).back(); }
    // "show <title>" and "remove" in the order they were sent.
    std::vector<std::string> story() const {
        std::vector<std::string> list;
        for (const auto& message : sent) {
            if (const auto* update = std::get_if<VeskUpdate>(&message)) list.push_back("show " + update->payload.title);
            if (std::holds_alternative<VeskRemove>(message)) list.push_back("remove");
        }
        return list;
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakePowerSources power;
    RecordingSystemDestinations destinations;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<BatterySource> source;
};

TEST_F(BatterySourceTest, WithoutABatteryNothingIsShownOrWatchedButSettingsStillOpen) {
    power.sources = {{{"Type", "UPS"}, {"Current Capacity", 50}, {"Max Capacity", 100}}};
    start();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(power.isWatched());
    source->perform("settings", "builtin.battery/internal", std::nullopt);
    source->perform("other", "builtin.battery/internal", std::nullopt);
    EXPECT_EQ(destinations.opened, std::vector<std::string>{std::string(SettingsPlaces::kPower)});
}

TEST_F(BatterySourceTest, TheFirstBatteryAmongThePowerSourcesIsShown) {
    power.sources = {{{"Type", "UPS"}}, battery(64), battery(12)};
    start();
    EXPECT_EQ(last().id, "builtin.battery/internal");
    EXPECT_EQ(last().title, "Battery");
    EXPECT_TRUE(power.isWatched());
}

TEST_F(BatterySourceTest, TheLowLevelOptionSetsTheThreshold) {
    struct Case {
        std::optional<PreferenceValue> value;
        double low;
    };
    const Case cases[] = {
        {std::nullopt, 0.2},
        {PreferenceValue(std::string("30")), 0.3},
        {PreferenceValue(std::string("10")), 0.1},
        {PreferenceValue(std::string("70")), 0.5},
        {PreferenceValue(std::string("5")), 0.1},
        {PreferenceValue(std::string("abc")), 0.2},
        {PreferenceValue(std::string(" 30")), 0.2},
        {PreferenceValue(true), 0.2},
        {PreferenceValue(30.0), 0.2},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(BatterySource::lowThreshold(c.value), c.low);
}

TEST_F(BatterySourceTest, AtTenOnlyTheBatteryGoesStraightToVeryLow) {
    setLowLevel(PreferenceValue(std::string("10")));
    power.sources = {battery(12)};
    start();
    reading(battery(11));
    reading(battery(10));
    EXPECT_EQ(story(), (std::vector<std::string>{"show Battery", "show Battery", "show Battery very low"}));
}

TEST_F(BatterySourceTest, AtThirtyTheLowAlertStartsAtThirty) {
    setLowLevel(PreferenceValue(std::string("30")));
    power.sources = {battery(31)};
    start();
    reading(battery(30));
    EXPECT_EQ(last().title, "Battery low");
}

TEST_F(BatterySourceTest, EscalatingShowsTheCardAnewAndAnUnchangedCardIsNotSent) {
    power.sources = {battery(50)};
    start();
    reading(battery(50));
    reading(battery(20));
    reading(battery(20));
    reading(battery(10));
    EXPECT_EQ(story(),
              (std::vector<std::string>{"show Battery", "show Battery low", "remove", "show Battery very low"}));
}

TEST_F(BatterySourceTest, PluggingInSettlesToCalmJustAfterTheMoment) {
    power.sources = {battery(40)};
    start();
    reading(battery(40, true, true));
    EXPECT_EQ(last().title, "Charging");
    scheduler.advance(6.04);
    EXPECT_EQ(last().title, "Charging");
    scheduler.advance(0.01);
    EXPECT_EQ(last().title, "Battery");
    EXPECT_EQ(last().subtitle, "Charging");
}

TEST_F(BatterySourceTest, AnotherReadingDuringTheMomentKeepsItsEnd) {
    power.sources = {battery(40)};
    start();
    reading(battery(40, true, true));
    clock.advance(3);
    reading(battery(41, true, true));
    EXPECT_EQ(last().subtitle, "41%");
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_DOUBLE_EQ(scheduler.nextDueTime(), kStart + 6.05);
    scheduler.advance(3.05);
    EXPECT_EQ(last().title, "Battery");
}

TEST_F(BatterySourceTest, StoppingDuringAMomentCancelsTheWaitAndLeavesTheCard) {
    power.sources = {battery(40)};
    start();
    reading(battery(40, true, true));
    source->stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_FALSE(power.isWatched());
    scheduler.advance(10);
    EXPECT_EQ(last().title, "Charging");
    EXPECT_EQ(story().back(), "show Charging");
}

TEST_F(BatterySourceTest, TurningPowerSavingOnRefreshesAtOnce) {
    power.sources = {battery(15)};
    start();
    ASSERT_EQ(last().actions.size(), 1u);
    power.lowPowerMode = true;
    power.send(PowerChange::lowPowerMode);
    EXPECT_EQ(last().title, "Battery low");
    EXPECT_TRUE(last().actions.empty());

    power.sources = {battery(50)};
    power.send(PowerChange::lowPowerMode);
    EXPECT_EQ(last().subtitle, "Power Saver");
}

TEST_F(BatterySourceTest, AChangedOptionAppliesToTheCurrentReading) {
    power.sources = {battery(25)};
    start();
    EXPECT_EQ(last().title, "Battery");
    setLowLevel(PreferenceValue(std::string("30")));
    source->preferenceChanged("lowLevel");
    EXPECT_EQ(last().title, "Battery low");
}

}  // namespace battery_source_test
}  // namespace nimbril::testing
