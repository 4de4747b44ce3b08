#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/sources/builtins/battery/battery_monitor.h"

namespace nimbril {
namespace battery_monitor_test {

constexpr double kNow = 1'700'000'000;

BatteryReading onBattery(double level, std::optional<std::int64_t> minutesLeft = std::nullopt) {
    BatteryReading reading;
    reading.level = level;
    reading.minutesToEmpty = minutesLeft;
    return reading;
}

BatteryReading onAdapter(double level, bool charging = true, bool charged = false) {
    BatteryReading reading;
    reading.level = level;
    reading.isPluggedIn = true;
    reading.isCharging = charging;
    reading.isCharged = charged;
    return reading;
}

class BatteryMonitorTest : public ::testing::Test {
protected:
    BatteryMonitorTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
    BatteryMonitor monitor;
};

TEST_F(BatteryMonitorTest, TheAlertFollowsTheLevelWithHysteresis) {
    using Alert = BatteryMonitor::Alert;
    struct Step {
        double level;
        Alert alert;
        bool rearm;
        const char* title;
    };
    const Step steps[] = {
        {0.5, Alert::none, false, "Battery"},
        {0.2, Alert::low, false, "Battery low"},
        {0.21, Alert::low, false, "Battery low"},
        {0.22, Alert::low, false, "Battery low"},
        {0.23, Alert::none, false, "Battery"},
        {0.2, Alert::low, false, "Battery low"},
        {0.1, Alert::critical, true, "Battery very low"},
        {0.15, Alert::critical, false, "Battery very low"},
        {0.09, Alert::critical, false, "Battery very low"},
        {0.3, Alert::none, false, "Battery"},
    };
    for (const Step& step : steps) {
        const auto output = monitor.ingest(onBattery(step.level), kNow);
        EXPECT_EQ(monitor.alert, step.alert) << step.level;
        EXPECT_EQ(output.rearm, step.rearm) << step.level;
        EXPECT_EQ(output.draft.title, step.title) << step.level;
        EXPECT_EQ(output.settleAt, std::nullopt);
    }
}

TEST_F(BatteryMonitorTest, AFirstReadingUnderTheFloorIsVeryLowWithoutRearming) {
    const auto output = monitor.ingest(onBattery(0.05, 12), kNow);
    EXPECT_EQ(monitor.alert, BatteryMonitor::Alert::critical);
    EXPECT_FALSE(output.rearm);
    EXPECT_EQ(output.draft.state, VeskState::Attention);
    EXPECT_EQ(output.draft.subtitle, "About 12m left · Plug in now");
    ASSERT_EQ(output.draft.actions.size(), 1u);
    EXPECT_EQ(output.draft.actions[0].id, "settings");
    EXPECT_EQ(output.draft.actions[0].label, "Power Saver…");
    EXPECT_EQ(output.draft.actions[0].icon, "leaf.fill");
}

TEST_F(BatteryMonitorTest, ALowAlertWithPowerSavingOnHasNoButton) {
    BatteryReading reading = onBattery(0.18);
    reading.isLowPowerMode = true;
    const auto output = monitor.ingest(reading, kNow);
    EXPECT_EQ(output.draft.title, "Battery low");
    EXPECT_EQ(output.draft.subtitle, "Plug in soon");
    EXPECT_TRUE(output.draft.actions.empty());
}

TEST_F(BatteryMonitorTest, TheFirstReadingOnTheAdapterIsCalm) {
    const auto output = monitor.ingest(onAdapter(0.5), kNow);
    EXPECT_EQ(output.draft.title, "Battery");
    EXPECT_EQ(output.draft.subtitle, "Charging");
    EXPECT_EQ(output.settleAt, std::nullopt);
}

TEST_F(BatteryMonitorTest, PluggingInIsAMomentThatSettles) {
    monitor.ingest(onBattery(0.15), kNow);
    BatteryReading plugged = onAdapter(0.15);
    plugged.minutesToFull = 95;
    const auto output = monitor.ingest(plugged, kNow);
    EXPECT_EQ(monitor.alert, BatteryMonitor::Alert::none);
    EXPECT_EQ(output.draft.state, VeskState::Success);
    EXPECT_EQ(output.draft.title, "Charging");
    EXPECT_EQ(output.draft.subtitle, "15% · 1h 35m until full");
    EXPECT_EQ(output.settleAt, kNow + 6);

    EXPECT_EQ(monitor.settle(kNow + 5.9), std::nullopt);
    // Past its end the moment is not drawn even before it is settled.
    EXPECT_EQ(monitor.draft(plugged, kNow + 6).title, "Battery");
    const auto settled = monitor.settle(kNow + 6);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->draft.state, VeskState::Idle);
    EXPECT_EQ(settled->draft.subtitle, "Charging · 1h 35m until full");
    EXPECT_EQ(settled->settleAt, std::nullopt);
    EXPECT_EQ(monitor.settle(kNow + 7), std::nullopt);
}

TEST_F(BatteryMonitorTest, ChargingCompleteIsAMomentOnlyWhenCrossingTheTop) {
    monitor.ingest(onAdapter(0.99), kNow);
    auto output = monitor.ingest(onAdapter(0.995, false, true), kNow + 60);
    EXPECT_EQ(output.draft.title, "Fully charged");
    EXPECT_EQ(output.draft.subtitle, std::nullopt);
    EXPECT_EQ(output.settleAt, kNow + 66);

    BatteryMonitor full;
    full.ingest(onAdapter(0.995, false, true), kNow);
    output = full.ingest(onAdapter(1.0, false, true), kNow + 60);
    EXPECT_EQ(output.draft.title, "Battery");
    EXPECT_EQ(output.draft.subtitle, "Charged");
    EXPECT_EQ(output.settleAt, std::nullopt);
}

TEST_F(BatteryMonitorTest, GoingBackToBatteryEndsTheMoment) {
    monitor.ingest(onBattery(0.5), kNow);
    monitor.ingest(onAdapter(0.5), kNow);
    const auto output = monitor.ingest(onBattery(0.5, 90), kNow + 1);
    EXPECT_EQ(monitor.moment, std::nullopt);
    EXPECT_EQ(output.draft.title, "Battery");
    EXPECT_EQ(output.draft.subtitle, "1h 30m left");
    EXPECT_EQ(output.settleAt, std::nullopt);
}

TEST_F(BatteryMonitorTest, CalmSubtitles) {
    struct Case {
        BatteryReading reading;
        bool lowPower;
        std::optional<std::string> subtitle;
    };
    const Case cases[] = {
        {onBattery(0.5), false, std::nullopt},
        {onBattery(0.5), true, "Power Saver"},
        {onBattery(0.5, 200), true, "Power Saver · 3h 20m left"},
        {onAdapter(0.5, false, false), false, "Not charging"},
        {onAdapter(1.0, false, true), false, "Charged"},
        {onAdapter(0.5), true, "Power Saver · Charging"},
    };
    for (const Case& c : cases) {
        BatteryReading reading = c.reading;
        reading.isLowPowerMode = c.lowPower;
        EXPECT_EQ(BatteryMonitor{}.draft(reading, kNow).subtitle, c.subtitle);
    }
}

TEST_F(BatteryMonitorTest, MinutesAboveAnHourGoToTheNearestFive) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {59, "59m"}, {60, "1h"}, {61, "1h"}, {62, "1h"}, {63, "1h 5m"}, {200, "3h 20m"}, {1, "1m"},
    };
    for (const auto& [minutes, text] : cases) EXPECT_EQ(BatteryMonitor::minutesText(minutes), text) << minutes;
    EXPECT_EQ(BatteryMonitor{}.draft(onBattery(0.5, 62), kNow).subtitle, "1h left");
    EXPECT_FALSE(BatteryMonitor::minutesText(std::numeric_limits<std::int64_t>::max()).empty());
}

TEST_F(BatteryMonitorTest, TheCardCarriesTheLevelAndAnIconByItsCutOffs) {
    const auto card = BatteryMonitor{}.draft(onBattery(0.82), kNow);
    EXPECT_EQ(card.key, "internal");
    EXPECT_EQ(card.content.as<StatContent>()->value, TypedValue::percent(0.82, 0));
    EXPECT_TRUE(card.facts.empty());
    const std::pair<double, const char*> cases[] = {
        {0.0, "battery.0percent"},    {0.129, "battery.0percent"},  {0.13, "battery.25percent"},
        {0.379, "battery.25percent"}, {0.38, "battery.50percent"},  {0.63, "battery.75percent"},
        {0.879, "battery.75percent"}, {0.88, "battery.100percent"}, {1.0, "battery.100percent"},
    };
    for (const auto& [level, icon] : cases) EXPECT_EQ(BatteryMonitor::icon(onBattery(level)), icon) << level;
    EXPECT_EQ(BatteryMonitor::icon(onAdapter(0.1)), "battery.100percent.bolt");
    EXPECT_EQ(BatteryMonitor::icon(onAdapter(0.1, false, false)), "battery.0percent");
}

}  // namespace battery_monitor_test
}  // namespace nimbril
