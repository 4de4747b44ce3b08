#include <gtest/gtest.h>

#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/scenario_builders.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace search_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("Europe/Berlin", 2026, 12, 18, 10, 0) + 0.25;

// The zone and locale pinned, and a check that both took.
class SearchScenes : public ::testing::Test {
protected:
    SearchScenes() : m_pinned("en_US", "Europe/Berlin") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Europe/Berlin");
        scenes = ScenarioBuilders::search(kNow);
    }
    std::vector<Scenario> scenes;

private:
    PinnedLocale m_pinned;
};

TEST_F(SearchScenes, SevenScenesOnTheSearchPage) {
    const std::vector<std::string> expected = {"Q1-search-empty",    "Q2-search-re",    "Q3-search-keyboard",
                                               "Q4-search-pause",    "Q5-search-clock", "Q6-search-nothing",
                                               "Q7-search-directory"};
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.kind, Scenario::Kind::expanded) << scene.name;
        EXPECT_EQ(scene.openToolID, "nimbril.search") << scene.name;
        EXPECT_EQ(scene.geometry, Scenario::builtInDisplay()) << scene.name;
        EXPECT_FALSE(scene.desktop || scene.peekItemID || scene.alongside || scene.hoveredVeskID ||
                     scene.selectedVeskID || scene.armedConfirmKey || scene.optionHeld || scene.commandHeld)
            << scene.name;
        EXPECT_FALSE(scene.configureTool || scene.configureCatalog || scene.configureData) << scene.name;
        EXPECT_TRUE(scene.configureModel) << scene.name;
    }
    EXPECT_EQ(names, expected);
}

// Only the query and the selection tell the scenes apart: one board, one layout.
TEST_F(SearchScenes, EveryScenesCardsAndLayoutAreTheFirstScenes) {
    ASSERT_EQ(scenes.size(), 7u);
    struct Row {
        std::string id;
        std::string source;
        std::optional<IconTint> tint;
        PanelSize size;
    };
    const Row rows[] = {{"dev.nimbril.github/inbox", "dev.nimbril.github", IconTint::Green, PanelSize::Row},
                        {"builtin.timer/focus", "builtin.timer", IconTint::Orange, PanelSize::Tile},
                        {"dev.nimbril.stripe/revenue-today", "dev.nimbril.stripe", IconTint::Indigo, PanelSize::Tile},
                        {"builtin.weather/current", "builtin.weather", std::nullopt, PanelSize::Row}};
    const Scenario& first = scenes.front();
    ASSERT_EQ(first.vesks.size(), std::size(rows));
    ASSERT_TRUE(first.layout);
    ASSERT_EQ(first.layout->panel.size(), std::size(rows));
    EXPECT_TRUE(first.layout->left.empty() && first.layout->right.empty());
    const std::vector<std::string> tray = {"gallery.json", "gallery.image", "gallery.pdf",
                                           "gallery.http", "gallery.color", "gallery.qr"};
    EXPECT_EQ(first.layout->tools, tray);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Vesk& card = first.vesks[i];
        EXPECT_EQ(card.payload.id, rows[i].id);
        EXPECT_EQ(card.source.id, rows[i].source);
        EXPECT_EQ(card.source.color, rows[i].tint) << rows[i].id;
        EXPECT_EQ(card.receivedAt, kNow);
        EXPECT_EQ(card.stateChangedAt, kNow);
        EXPECT_FALSE(card.loudUntil || card.previousState || card.isStale) << rows[i].id;
        EXPECT_EQ(first.layout->panel[i].key, rows[i].source);
        EXPECT_EQ(first.layout->panel[i].size, rows[i].size) << rows[i].source;
    }
    for (const Scenario& scene : scenes) {
        EXPECT_EQ(scene.vesks, first.vesks) << scene.name;
        EXPECT_EQ(scene.layout, first.layout) << scene.name;
    }
    const std::vector<Scenario> again = ScenarioBuilders::search(kNow);
    for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(again[i].vesks, scenes[i].vesks) << scenes[i].name;
}

// The step types the query, then moves the selection, and leaves the rest of the panel as it was.
TEST_F(SearchScenes, EachStepSetsTheQueryThenTheSelection) {
    struct Case {
        std::string scene;
        std::string query;
        int selection;
    };
    const Case cases[] = {{"Q1-search-empty", "", 0},        {"Q2-search-re", "re", 0},
                          {"Q3-search-keyboard", "re", 3},   {"Q4-search-pause", "pause", 0},
                          {"Q5-search-clock", "clock", 0},   {"Q6-search-nothing", "zzz", 0},
                          {"Q7-search-directory", "shop", 0}};
    ASSERT_EQ(scenes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(scenes[i].name, c.scene);
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        model.changePanel([](NotchPanelState& state) {
            state.searchQuery = "earlier";
            state.searchSelection = 7;
            state.quickAddText = "kept";
        });
        NotchPanelState expected = model.panel();
        expected.searchQuery = c.query;
        expected.searchSelection = c.selection;
        scenes[i].configureModel(model);
        EXPECT_EQ(model.panel().searchQuery, c.query) << c.scene;
        EXPECT_EQ(model.panel().searchSelection, c.selection) << c.scene;
        EXPECT_EQ(model.panel().quickAddText, "kept") << c.scene;
        EXPECT_EQ(model.panel().openToolID, expected.openToolID) << c.scene;
        EXPECT_EQ(model.panel().openVeskID, expected.openVeskID) << c.scene;
    }
}

}  // namespace search_scenarios_test
}  // namespace nimbril
