#include <gtest/gtest.h>

#include "app/sources/builtins/battery/battery_reading.h"

namespace nimbril {
namespace battery_reading_test {

using json = nlohmann::json;

json battery() {
    return {{"Type", "InternalBattery"},
            {"Is Present", true},
            {"Current Capacity", 82},
            {"Max Capacity", 100},
            {"Power Source State", "Battery Power"},
            {"Is Charging", false},
            {"Is Charged", false},
            {"Time to Empty", 200},
            {"Time to Full Charge", -1}};
}

json with(json description, const char* key, json value) {
    if (value.is_null())
        description.erase(key);
    else
        description[key] = std::move(value);
    return description;
}

TEST(BatteryReading, DescriptionsOfNoUsableInternalBatteryGiveNothing) {
    struct Case {
        const char* what;
        json description;
    };
    const Case cases[] = {
        {"another type", with(battery(), "Type", "UPS")},
        {"no type", with(battery(), "Type", nullptr)},
        {"a type that is not text", with(battery(), "Type", 1)},
        {"not present", with(battery(), "Is Present", false)},
        {"no maximum", with(battery(), "Max Capacity", 0)},
        {"a negative maximum", with(battery(), "Max Capacity", -100)},
        {"no current capacity", with(battery(), "Current Capacity", nullptr)},
        {"a current capacity that is text", with(battery(), "Current Capacity", "82")},
        {"a capacity beyond any integer", with(battery(), "Current Capacity", 1e300)},
        {"not an object", json::array({1, 2})},
    };
    for (const Case& c : cases) EXPECT_EQ(BatteryReading::parse(c.description), std::nullopt) << c.what;
}

TEST(BatteryReading, PresenceOtherThanFalseDoesNotMatter) {
    EXPECT_TRUE(BatteryReading::parse(with(battery(), "Is Present", nullptr)));
    EXPECT_TRUE(BatteryReading::parse(with(battery(), "Is Present", "no")));
}

TEST(BatteryReading, LevelIsTheShareOfTheMaximumHeldWithinOne) {
    struct Case {
        json current;
        json maximum;
        double level;
    };
    const Case cases[] = {
        {82, 100, 0.82}, {105, 100, 1.0}, {-5, 100, 0.0}, {41.9, 50, 41.0 / 50}, {true, 2, 0.5}, {3000u, 6000, 0.5},
    };
    for (const Case& c : cases) {
        const auto reading =
            BatteryReading::parse(with(with(battery(), "Current Capacity", c.current), "Max Capacity", c.maximum));
        ASSERT_TRUE(reading) << c.current;
        EXPECT_DOUBLE_EQ(reading->level, c.level) << c.current;
    }
}

TEST(BatteryReading, OnBatteryOnlyTheTimeToEmptyCountsAndOnlyFromOneMinute) {
    EXPECT_EQ(BatteryReading::parse(battery())->minutesToEmpty, 200);
    EXPECT_EQ(BatteryReading::parse(battery())->minutesToFull, std::nullopt);
    for (const json& estimate : {json(-1), json(0), json("12"), json(nullptr)})
        EXPECT_EQ(BatteryReading::parse(with(battery(), "Time to Empty", estimate))->minutesToEmpty, std::nullopt)
            << estimate;
}

TEST(BatteryReading, OnTheAdapterOnlyTheTimeToFullCounts) {
    const auto reading =
        BatteryReading::parse(with(with(battery(), "Power Source State", "AC Power"), "Time to Full Charge", 45));
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->isPluggedIn);
    EXPECT_EQ(reading->minutesToFull, 45);
    EXPECT_EQ(reading->minutesToEmpty, std::nullopt);
}

TEST(BatteryReading, FlagsAreTruthValuesOnly) {
    auto reading = BatteryReading::parse(with(with(battery(), "Is Charging", 1), "Is Charged", true));
    EXPECT_FALSE(reading->isCharging);
    EXPECT_TRUE(reading->isCharged);
    EXPECT_FALSE(reading->isLowPowerMode);
    EXPECT_TRUE(BatteryReading::parse(with(battery(), "LPM Active", 1))->isLowPowerMode);
    EXPECT_FALSE(BatteryReading::parse(with(battery(), "Power Source State", 1))->isPluggedIn);
}

}  // namespace battery_reading_test
}  // namespace nimbril
