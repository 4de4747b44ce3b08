#include "app/gallery/sound_scenarios.h"

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/sound_fixtures.h"
#include "app/gallery/timer_scenarios.h"

namespace nimbril::SoundScenarios {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    const auto cards = [now](std::string_view word) {
        return SoundFixtures::vesks(SoundFixtures::snapshot(word), now);
    };
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const VeskSource calendar{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};
    const Vesk meeting = sceneCard(Fixtures::meeting(2, now), calendar, now);

    const std::string key = SoundFixtures::source().id;
    static const std::vector<EarItem> earLeft = {ear("builtin.nowplaying", EarRule::WhenActive)};
    const NotchLayout earLayout =
        layoutOf(earLeft, {ear(key, EarRule::WhenActive), ear("dev.nimbril.calendar", EarRule::WhenActive)}, {});
    NotchLayout tiles = layoutOf({}, {}, {panel(key, PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();
    NotchLayout rows = layoutOf({}, {}, {panel("builtin.nowplaying", PanelSize::Row), panel(key, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();

    std::vector<Scenario> scenes;
    scenes.reserve(17);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> shown,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(shown));
        scene.layout = layout;
        return scene;
    };
    std::vector<Vesk> earCards = cards("muted");
    earCards.push_back(song);
    earCards.push_back(meeting);
    add("S01-sound-ear-muted", Kind::compact, earCards, earLayout);
    for (const char* word : {"speakers", "airpods", "muted", "in-call", "virtual", "alone", "alone-muted"})
        add(std::string("S1x-sound-tiles-") + word, Kind::expanded, cards(word), tiles);
    add("S1x-sound-tiles-hover", Kind::expanded, cards("speakers"), tiles).hoveredVeskID = SoundFixtures::outputID();
    struct Open {
        const char* word;
        const char* snapshot;
        std::string opened;
    };
    const Open opens[] = {{"output", "speakers", SoundFixtures::outputID()},
                          {"output-not-asked", "output-not-asked", SoundFixtures::outputID()},
                          {"output-connecting", "output-connecting", SoundFixtures::outputID()},
                          {"mic-muted", "muted", SoundFixtures::micID()},
                          {"output-alone-muted", "alone-muted", SoundFixtures::outputID()}};
    for (const Open& open : opens)
        add(std::string("S1y-sound-open-") + open.word, Kind::expanded, cards(open.snapshot), tiles).configureModel =
            TimerScenarios::openCard(open.opened);
    const auto withSong = [&](std::string_view word) {
        std::vector<Vesk> shown = {song};
        for (Vesk& card : cards(word)) shown.push_back(std::move(card));
        return shown;
    };
    add("S2x-sound-rows-speakers", Kind::expanded, withSong("speakers"), rows);
    add("S2x-sound-rows-muted", Kind::expanded, withSong("muted"), rows);
    add("S2x-sound-rows-hover", Kind::expanded, withSong("airpods"), rows).hoveredVeskID = SoundFixtures::outputID();
    return scenes;
}

}  // namespace nimbril::SoundScenarios
