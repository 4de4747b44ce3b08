#include "app/gallery/ambient_scenarios.h"

namespace nimbril::AmbientScenarios {

std::vector<Scenario> battery(const AmbientFixtures& fixtures) {
    using Kind = Scenario::Kind;
    const std::string key = AmbientFixtures::batterySource().id;
    const std::string weatherKey = AmbientFixtures::weatherSource().id;
    const std::string musicKey = AmbientFixtures::nowPlayingSource().id;
    // Each card from its own monitor: the critical alert after the low one, the charging moment
    // after an unplugged reading, and a first charging reading that starts no moment.
    const Vesk low = batteryCard(fixtures, {onBattery(0.5, 60), onBattery(0.18, 41)}, true);
    const Vesk critical = batteryCard(fixtures, {onBattery(0.15, 60), onBattery(0.07, 14)}, true);
    const Vesk chargingNow = batteryCard(fixtures, {onBattery(0.46, 200), charging(0.46, 72)}, true);
    const Vesk quiet = batteryCard(fixtures, {onBattery(0.82, 312)}, false);
    const Vesk chargingCalm = batteryCard(fixtures, {charging(0.64, 48)}, false);
    const Vesk music = fixtures.nowPlayingCard(fixtures.song());

    const NotchLayout batteryEar = layoutOf({}, {ear(key, EarRule::Alerts)}, {});
    const NotchLayout quietEars = layoutOf({ear(musicKey, EarRule::WhenActive)}, {ear(key, EarRule::Alerts)}, {});
    const NotchLayout tiles = layoutOf({}, {}, {panel(key, PanelSize::Tile), panel(weatherKey, PanelSize::Tile)});
    const NotchLayout rows = layoutOf({}, {}, {panel(key, PanelSize::Row), panel(musicKey, PanelSize::Row)});
    const NotchLayout noBattery = layoutOf({}, {},
                                           {panel(key, PanelSize::Tile), panel(weatherKey, PanelSize::Tile),
                                            panel(AmbientFixtures::calendarSource().id, PanelSize::Row)});

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards, const NotchLayout& layout) {
        scenes.emplace_back(std::move(name), kind, std::move(cards)).layout = layout;
    };
    add("A40-battery-low-ear", Kind::compact, {low}, batteryEar);
    add("A41-battery-low-peek", Kind::peek, {low}, batteryEar);
    add("A42-battery-critical-peek", Kind::peek, {critical}, batteryEar);
    add("A43-battery-charging-peek", Kind::peek, {chargingNow}, batteryEar);
    add("A44-battery-quiet-ear", Kind::compact, {quiet, music}, quietEars);
    add("A45-battery-tiles", Kind::expanded, {chargingCalm, dayWeather(fixtures)}, tiles);
    add("A46-battery-rows", Kind::expanded, {low, music}, rows);
    // A computer without a battery: the layout places the source, no card comes.
    add("A47-battery-desktop-no-battery", Kind::expanded,
        {dayWeather(fixtures), fixtures.calendarCard(MeetingPlanner::Phase::later)}, noBattery);
    return scenes;
}

}  // namespace nimbril::AmbientScenarios
