#include "app/gallery/search_scenarios.h"

#include "app/gallery/actionable_list_cards.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/notch_view_model.h"

namespace nimbril::SearchScenarios {
namespace {

const VeskSource kCodeHost{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
const VeskSource kWeather{"builtin.weather", "Weather", "cloud.sun.fill", std::nullopt};

NotchLayout board() {
    NotchLayout layout;
    layout.panel = {{kCodeHost.id, PanelSize::Row, {}},
                    {LayoutFixtures::timerSource().id, PanelSize::Tile, {}},
                    {kPayments.id, PanelSize::Tile, {}},
                    {kWeather.id, PanelSize::Row, {}}};
    layout.tools = LayoutFixtures::trayIDs();
    return layout;
}

struct Search {
    const char* name;
    const char* query;
    int selection;
};

// The selection follows the query: typing resets it.
constexpr Search kSearches[] = {{"Q1-search-empty", "", 0},        {"Q2-search-re", "re", 0},
                                {"Q3-search-keyboard", "re", 3},   {"Q4-search-pause", "pause", 0},
                                {"Q5-search-clock", "clock", 0},   {"Q6-search-nothing", "zzz", 0},
                                {"Q7-search-directory", "shop", 0}};

}  // namespace

std::vector<Scenario> build(double now) {
    const std::vector<Vesk> cards = {sceneCard(ActionableListCards::inbox(now), kCodeHost, now),
                                     sceneCard(LayoutFixtures::timer(1122, now), LayoutFixtures::timerSource(), now),
                                     sceneCard(Fixtures::revenue(1247, std::nullopt, now), kPayments, now),
                                     sceneCard(LayoutFixtures::weather(now), kWeather, now)};
    const NotchLayout layout = board();
    std::vector<Scenario> scenes;
    for (const Search& search : kSearches) {
        Scenario& scene = scenes.emplace_back(search.name, Scenario::Kind::expanded, cards);
        scene.layout = layout;
        scene.openToolID = std::string(NotchPanelState::kSearchPage);
        scene.configureModel = [query = QString::fromUtf8(search.query),
                                selection = search.selection](NotchViewModel& model) {
            model.setSearchQuery(query);
            model.setSearchSelection(selection);
        };
    }
    return scenes;
}

}  // namespace nimbril::SearchScenarios
