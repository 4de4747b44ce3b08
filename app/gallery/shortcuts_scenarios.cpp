#include "app/gallery/shortcuts_scenarios.h"

#include <algorithm>

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"

namespace nimbril::ShortcutsScenarios {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    const auto cardsOf = [now](std::string_view state, bool loud = false) {
        return TimeFixtures::shortcuts(TimeFixtures::shortcutsState(state, now), now, loud);
    };
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const Vesk timer =
        sceneCard(TimeFixtures::timer(TimeFixtures::timerState("idle", now), now), TimeFixtures::timerSource(), now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);

    const std::string key = TimeFixtures::shortcutsSource().id;
    const std::string timerKey = TimeFixtures::timerSource().id;
    NotchLayout rows = layoutOf(
        {}, {},
        {panel("builtin.nowplaying", PanelSize::Row), panel(key, PanelSize::Row), panel(timerKey, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();
    const NotchLayout roomy = layoutOf({}, {}, {panel(key, PanelSize::Row), panel(timerKey, PanelSize::Row)});
    NotchLayout tiles = layoutOf(
        {}, {},
        {panel(key, PanelSize::Tile), panel(timerKey, PanelSize::Tile), panel("builtin.weather", PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();
    const NotchLayout hero = layoutOf({}, {}, {panel(key, PanelSize::Row)});
    const std::string lightsOff = cardID(key, "sc-lights-off");

    std::vector<Scenario> scenes;
    scenes.reserve(25);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(cards));
        scene.layout = layout;
        return scene;
    };
    const auto joined = [](std::vector<Vesk> first, std::vector<Vesk> more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    for (const char* state : {"idle", "running", "ran", "finished", "failed", "missing", "folder", "long-name", "empty",
                              "empty-folder", "list-failed"}) {
        const bool loud = std::string_view(state) == "failed" || std::string_view(state) == "finished";
        add(std::string("T6x-shortcuts-row-") + state, Kind::expanded,
            joined(joined({song}, cardsOf(state, loud)), {timer}), rows);
    }
    add("T6x-shortcuts-roomy-running", Kind::expanded, joined(cardsOf("roomy-running"), {timer}), roomy);
    add("T6x-shortcuts-roomy-failed", Kind::expanded, joined(cardsOf("roomy-failed", true), {timer}), roomy);
    add("T6x-shortcuts-row-idle-hover", Kind::expanded, joined(joined({song}, cardsOf("idle")), {timer}), rows)
        .hoveredVeskID = lightsOff;
    add("T6x-shortcuts-row-idle-selected", Kind::expanded, joined(joined({song}, cardsOf("idle")), {timer}), rows)
        .selectedVeskID = lightsOff;
    for (const char* state : {"idle", "running", "failed", "empty", "folder"})
        add(std::string("T7x-shortcuts-tile-") + state, Kind::expanded, joined(cardsOf(state), {timer, weather}),
            tiles);
    add("T7x-shortcuts-hero-one", Kind::expanded, cardsOf("one"), hero);
    add("T7x-shortcuts-hero-empty", Kind::expanded, cardsOf("empty"), hero);
    const NotchLayout pinned = layoutOf({ear("builtin.nowplaying", EarRule::WhenActive)},
                                        {ear(cardID(key, "sc-focus-on"), EarRule::Always, ChipStyle::Icon)}, {});
    add("T80-shortcuts-ear-pinned", Kind::compact, joined(cardsOf("idle"), {song}), pinned);
    // A peek shows the first card in the published order.
    for (const char* state : {"failed", "finished"}) {
        std::vector<Vesk> sorted = cardsOf(state, true);
        std::stable_sort(sorted.begin(), sorted.end(), comesBefore);
        add(std::string(state) == "failed" ? "T81-shortcuts-peek-failed" : "T82-shortcuts-peek-finished", Kind::peek,
            sorted, rows);
    }
    return scenes;
}

}  // namespace nimbril::ShortcutsScenarios
