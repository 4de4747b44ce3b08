#include "app/gallery/clock_scenarios.h"

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"

namespace nimbril::ClockScenarios {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    // Fixed, so a render made anywhere shows the same offsets from local time.
    const std::string local = "America/Los_Angeles";
    const std::vector<Vesk> four = TimeFixtures::clocks("San Francisco, London, Tokyo, Mumbai", local, now);
    const std::vector<Vesk> byDefault = TimeFixtures::clocks("", local, now);
    const std::vector<Vesk> mixed = TimeFixtures::clocks("New York, Atlantis, UTC+5:30", local, now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);
    const Vesk timer =
        sceneCard(TimeFixtures::timer(TimeFixtures::timerState("running", now), now), TimeFixtures::timerSource(), now);

    const std::string clockKey = TimeFixtures::clockSource().id;
    const std::string london = four.at(1).id();
    const std::string tokyo = four.at(2).id();
    NotchLayout tiles = layoutOf({}, {}, {panel(clockKey, PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();
    const NotchLayout weatherTiles =
        layoutOf({}, {}, {panel(clockKey, PanelSize::Tile), panel("builtin.weather", PanelSize::Tile)});
    NotchLayout rows = layoutOf({}, {}, {panel(clockKey, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();
    const NotchLayout labelChips = layoutOf(
        {ear(london, EarRule::Always, ChipStyle::LabelAndValue), ear(tokyo, EarRule::Always, ChipStyle::LabelAndValue)},
        {ear(TimeFixtures::timerSource().id, EarRule::WhenActive)}, {});
    const NotchLayout iconChips = layoutOf({}, {ear(london, EarRule::Always), ear(tokyo, EarRule::Always)}, {});
    const NotchLayout onePlace = layoutOf({}, {}, {panel(london, PanelSize::Row)});

    std::vector<Scenario> scenes;
    scenes.reserve(8);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(cards));
        scene.layout = layout;
        return scene;
    };
    std::vector<Vesk> withTimer = four;
    withTimer.push_back(timer);
    std::vector<Vesk> withWeather = byDefault;
    withWeather.push_back(weather);
    add("T50-clock-tiles-four", Kind::expanded, four, tiles);
    add("T51-clock-tiles-default", Kind::expanded, withWeather, weatherTiles);
    add("T52-clock-rows", Kind::expanded, four, rows);
    add("T53-clock-unknown-place", Kind::expanded, mixed, rows);
    add("T54-clock-ear-label-chips", Kind::compact, withTimer, labelChips);
    add("T55-clock-ear-icon-and-value", Kind::compact, four, iconChips);
    add("T56-clock-hero-one-place", Kind::expanded, {four.at(1)}, onePlace);
    add("T57-clock-rows-option", Kind::expanded, four, rows).optionHeld = true;
    return scenes;
}

}  // namespace nimbril::ClockScenarios
