#include "app/gallery/keep_awake_scenarios.h"

#include <map>

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/gallery_builtins.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/gallery/timer_scenarios.h"

namespace nimbril::KeepAwakeScenarios {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    const VeskSource& source = TimeFixtures::keepAwakeSource();
    const std::vector<std::string> words = {"off", "on", "timed", "error", "low-battery"};
    std::map<std::string, Vesk> cards;
    for (const std::string& word : words)
        cards.emplace(word,
                      sceneCard(TimeFixtures::keepAwakeCard(TimeFixtures::keepAwake(word, now), now), source, now));
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);
    const VeskSource agentSource{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
    const Vesk agent =
        sceneCard(Fixtures::agent(VeskState::Running, "api-refactor", std::nullopt, 11, now), agentSource, now);

    const std::string key = source.id;
    const NotchLayout earLayout =
        layoutOf({ear("builtin.nowplaying", EarRule::WhenActive)}, {ear(key, EarRule::WhenActive)}, {});
    const NotchLayout earLabel = layoutOf({}, {ear(key, EarRule::WhenActive, ChipStyle::LabelAndValue)}, {});
    NotchLayout tiles = layoutOf({}, {}, {panel(key, PanelSize::Tile), panel("builtin.weather", PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();
    NotchLayout rows = layoutOf({}, {},
                                {panel("builtin.nowplaying", PanelSize::Row),
                                 panel("dev.nimbril.claude-code", PanelSize::Row), panel(key, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();
    const NotchLayout hero = layoutOf({}, {}, {panel(key, PanelSize::Row)});

    std::vector<Scenario> scenes;
    scenes.reserve(26);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> shown,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(shown));
        scene.layout = layout;
        return scene;
    };
    add("K01-keepawake-ear-on", Kind::compact, {cards.at("on"), song}, earLayout);
    add("K02-keepawake-ear-timed", Kind::compact, {cards.at("timed"), song}, earLayout);
    add("K03-keepawake-ear-label", Kind::compact, {cards.at("timed")}, earLabel);
    for (const std::string& word : words)
        add("K1x-keepawake-tile-" + word, Kind::expanded, {cards.at(word), weather}, tiles);
    // Only a state the source keeps opens on its options.
    for (const char* word : {"off", "on", "timed"}) {
        Scenario& open =
            add(std::string("K1y-keepawake-open-") + word, Kind::expanded, {cards.at(word), weather}, tiles);
        open.configureModel = TimerScenarios::openCard(cards.at(word).id());
        open.configureCatalog = GalleryBuiltins::installOptions();
    }
    for (const std::string& word : words) {
        add("K2x-keepawake-row-" + word, Kind::expanded, {song, agent, cards.at(word)}, rows);
        add("K2x-keepawake-row-" + word + "-hover", Kind::expanded, {song, agent, cards.at(word)}, rows).hoveredVeskID =
            cards.at(word).id();
    }
    for (const std::string& word : words) add("K3x-keepawake-hero-" + word, Kind::expanded, {cards.at(word)}, hero);
    return scenes;
}

}  // namespace nimbril::KeepAwakeScenarios
