#pragma once

#include <string>
#include <vector>

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/scenario.h"
#include "app/sources/builtins/battery/battery_reading.h"

namespace nimbril::AmbientScenarios {

// Now playing, calendar, weather, battery, system and the combined scenes, in that order, all
// from one AmbientFixtures made from `now`.
std::vector<Scenario> build(double now);

// The families, each from the shared fixtures.
std::vector<Scenario> nowPlaying(const AmbientFixtures& fixtures);
std::vector<Scenario> calendar(const AmbientFixtures& fixtures);
std::vector<Scenario> weather(const AmbientFixtures& fixtures);
std::vector<Scenario> battery(const AmbientFixtures& fixtures);
std::vector<Scenario> system(const AmbientFixtures& fixtures);
std::vector<Scenario> combined(const AmbientFixtures& fixtures);

// The pieces the families share.
EarItem ear(std::string key, EarRule rule, ChipStyle style = ChipStyle::IconAndValue);
PanelItem panel(std::string key, PanelSize size);
NotchLayout layoutOf(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> items);
// The day forecast at San Francisco, fetched now.
Vesk dayWeather(const AmbientFixtures& fixtures);
// A battery reading on battery power, or charging when `minutesToFull` is given.
BatteryReading onBattery(double level, std::int64_t minutesToEmpty);
BatteryReading charging(double level, std::int64_t minutesToFull);
// The card of a fresh monitor fed `readings` in order at `now`: the last output's.
Vesk batteryCard(const AmbientFixtures& fixtures, const std::vector<BatteryReading>& readings, bool loud);
// The calm processor, memory and disk cards.
Vesk calmCPU(const AmbientFixtures& fixtures);
Vesk calmMemory(const AmbientFixtures& fixtures);
Vesk calmDisk(const AmbientFixtures& fixtures);

}  // namespace nimbril::AmbientScenarios
