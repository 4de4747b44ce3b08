#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/platform/power/power_description.h"
#include "app/platform/power/sysfs_power_supplies.h"
#include "app/platform/system_load/proc_boot_time.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace power_readers_test {

namespace fs = std::filesystem;

TEST(PowerDescription, BatteryFactsInTheFormPowerSourcesDescribe) {
    BatteryFacts facts;
    facts.percentage = 81.5;
    facts.onLinePower = true;
    facts.charging = true;
    facts.secondsToFull = 89;
    EXPECT_EQ(powerDescription(facts), (nlohmann::json{{"Type", "InternalBattery"},
                                                       {"Is Present", true},
                                                       {"Current Capacity", 82},
                                                       {"Max Capacity", 100},
                                                       {"Power Source State", "AC Power"},
                                                       {"Is Charging", true},
                                                       {"Is Charged", false},
                                                       {"Time to Empty", -1},
                                                       {"Time to Full Charge", 1}}));
}

TEST(PowerDescription, FiguresOutOfRangeStayDefined) {
    BatteryFacts facts;
    facts.percentage = std::numeric_limits<double>::quiet_NaN();
    facts.secondsToEmpty = 1e300;
    facts.secondsToFull = -5;
    const nlohmann::json description = powerDescription(facts);
    EXPECT_FALSE(description.contains("Current Capacity"));
    EXPECT_EQ(description["Time to Empty"], 10'000'000);
    EXPECT_EQ(description["Time to Full Charge"], -1);
    facts.percentage = 250;
    EXPECT_EQ(powerDescription(facts)["Current Capacity"], 100);
}

class PowerSuppliesTest : public ::testing::Test {
protected:
    void supply(const char* name, std::initializer_list<std::pair<const char*, const char*>> attributes) {
        const fs::path path = folder.path() / name;
        fs::create_directories(path);
        for (const auto& [attribute, value] : attributes) std::ofstream(path / attribute) << value << "\n";
    }
    testing::TempFolder folder;
};

TEST_F(PowerSuppliesTest, TheComputersOwnBatteriesInNameOrderWithTheMainsAdapter) {
    supply("BAT1", {{"type", "Battery"}, {"capacity", "30"}, {"status", "Charging"}});
    supply("BAT0", {{"type", "Battery"}, {"scope", "System"}, {"capacity", "64"}, {"status", "Not charging"}});
    supply("hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "90"}});
    supply("AC", {{"type", "Mains"}, {"online", "1"}});
    const auto descriptions = readPowerSupplies(folder.path());
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[0]["Current Capacity"], 64);
    EXPECT_EQ(descriptions[0]["Is Charging"], false);
    EXPECT_EQ(descriptions[0]["Power Source State"], "AC Power");
    EXPECT_EQ(descriptions[1]["Current Capacity"], 30);
    EXPECT_EQ(descriptions[1]["Is Charging"], true);
    EXPECT_EQ(descriptions[0]["Time to Empty"], -1);
}

TEST_F(PowerSuppliesTest, WithoutMainsTheBatteryStatusTellsOfTheAdapter) {
    const std::pair<const char*, const char*> cases[] = {
        {"Discharging", "Battery Power"}, {"Full", "AC Power"}, {"Charging", "AC Power"}, {"Unknown", "Battery Power"}};
    for (const auto& [status, state] : cases) {
        supply("BAT0", {{"type", "Battery"}, {"capacity", "50"}, {"status", status}});
        EXPECT_EQ(readPowerSupplies(folder.path()).front()["Power Source State"], state) << status;
    }
    supply("AC", {{"type", "Mains"}, {"online", "0"}});
    EXPECT_EQ(readPowerSupplies(folder.path()).front()["Power Source State"], "Battery Power");
}

TEST_F(PowerSuppliesTest, AnAbsentOrUnreadableBatteryIsDescribedSoItReadsAsNone) {
    supply("BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "50"}});
    supply("BAT1", {{"type", "Battery"}, {"capacity", "lots"}});
    const auto descriptions = readPowerSupplies(folder.path());
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[0]["Is Present"], false);
    EXPECT_FALSE(descriptions[1].contains("Current Capacity"));
    EXPECT_TRUE(readPowerSupplies(folder.path() / "missing").empty());
}

TEST(BootTime, TheBtimeLineOfProcStat) {
    EXPECT_EQ(parseBootTime("cpu  1 2 3 4\nintr 5\nbtime 1765951200\nprocesses 9\n"), 1765951200.0);
    EXPECT_EQ(parseBootTime("cpu  1 2 3 4\n"), std::nullopt);
    EXPECT_EQ(parseBootTime("btime 0\n"), std::nullopt);
    EXPECT_EQ(parseBootTime("btime x\n"), std::nullopt);
    EXPECT_TRUE(readBootTime("/proc").has_value());
}

}  // namespace power_readers_test
}  // namespace nimbril
