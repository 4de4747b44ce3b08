#include "app/gallery/ambient_scenarios.h"

namespace nimbril::AmbientScenarios {

std::vector<Scenario> combined(const AmbientFixtures& fixtures) {
    using Kind = Scenario::Kind;
    const std::string& battery = AmbientFixtures::batterySource().id;
    const std::string& system = AmbientFixtures::systemSource().id;
    const std::vector<Vesk> calm = {fixtures.nowPlayingCard(fixtures.song()),
                                    fixtures.calendarCard(MeetingPlanner::Phase::soon),
                                    dayWeather(fixtures),
                                    batteryCard(fixtures, {onBattery(0.82, 312)}, false),
                                    calmCPU(fixtures),
                                    calmMemory(fixtures),
                                    calmDisk(fixtures)};
    const std::string& music = AmbientFixtures::nowPlayingSource().id;
    const std::string& calendar = AmbientFixtures::calendarSource().id;
    // The disk card is held but placed by no item.
    const NotchLayout layout =
        layoutOf({ear(music, EarRule::WhenActive)},
                 {ear(calendar, EarRule::WhenActive), ear(battery, EarRule::Alerts), ear(system, EarRule::Alerts)},
                 {panel(music, PanelSize::Row), panel(calendar, PanelSize::Row),
                  panel(AmbientFixtures::weatherSource().id, PanelSize::Tile), panel(battery, PanelSize::Tile),
                  panel(system + "/cpu", PanelSize::Tile), panel(system + "/memory", PanelSize::Tile)});
    const Vesk alert = batteryCard(fixtures, {onBattery(0.5, 60), onBattery(0.18, 41)}, true);

    // The loud low battery takes the calm battery's place, at the end.
    std::vector<Vesk> alerting;
    for (const Vesk& card : calm)
        if (card.source.id != battery) alerting.push_back(card);
    alerting.push_back(alert);
    std::vector<Vesk> updating = calm;
    updating.push_back(fixtures.updateWaiting());

    std::vector<Scenario> scenes;
    const auto add = [&](std::string name, Kind kind, std::vector<Vesk> cards) {
        scenes.emplace_back(std::move(name), kind, std::move(cards)).layout = layout;
    };
    add("A60-ambient-ears", Kind::compact, calm);
    add("A61-ambient-ears-alerting", Kind::compact, alerting);
    add("A62-ambient-panel", Kind::expanded, calm);
    add("A63-update-waiting", Kind::expanded, updating);
    return scenes;
}

}  // namespace nimbril::AmbientScenarios
