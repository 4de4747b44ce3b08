#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/gallery/actionable_list_cards.h"
#include "app/gallery/scenario_builders.h"
#include "app/model/list_content.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace list_scenarios_test {

constexpr double kNow = 1781000000;

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

const ListContent& listOf(const Vesk& vesk) {
    const ListContent* list = vesk.payload.content.as<ListContent>();
    if (!list) throw std::runtime_error("no list in " + vesk.id());
    return *list;
}

TEST(ListScenarios, TwentyNineScenesInOrder) {
    const std::vector<std::string> expected = {"60-compact-list-mixed",
                                               "61-compact-list-empty",
                                               "62-compact-list-big-count",
                                               "63-compact-list-attention",
                                               "70-hero-list-ci",
                                               "71-hero-list-holdings",
                                               "72-hero-list-meetings",
                                               "73-hero-list-attention",
                                               "74-hero-list-stale",
                                               "75-hero-list-overflow",
                                               "76-hero-list-long-strings",
                                               "77-hero-list-empty-items",
                                               "77-hero-list-empty-own-words",
                                               "78-hero-list-missing-fields",
                                               "79-hero-list-actions",
                                               "80-hero-list-command",
                                               "81-row-list-in-mixed",
                                               "82-row-list-option-held",
                                               "83-row-list-items-summary",
                                               "84-row-list-items-hover",
                                               "85-hero-list-items",
                                               "86-open-list-items-keyboard",
                                               "87-open-list-items-board",
                                               "88-peek-list-item",
                                               "89-open-list-item-pressed",
                                               "90-open-list-marks-aligned",
                                               "91-row-list-breakdown",
                                               "92-compact-list-breakdown",
                                               "93-hero-list-breakdown"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::list(kNow)) names.push_back(scene.name);
    EXPECT_EQ(names, expected);
}

TEST(ListScenarios, FirstCardFacts) {
    struct Case {
        std::string scene;
        Scenario::Kind kind;
        std::string card;
        std::size_t items;
        std::optional<int64_t> total;
        bool loud;
        bool stale;
        double emittedAgo;
    };
    using K = Scenario::Kind;
    const std::string ci = "dev.nimbril.github/nimbril-ci";
    const Case cases[] = {
        {"60-compact-list-mixed", K::compact, ci, 4, 4, false, false, 0},
        {"61-compact-list-empty", K::compact, ci, 0, 0, false, false, 0},
        {"62-compact-list-big-count", K::compact, "dev.nimbril.markets/portfolio", 4, 12400, false, false, 0},
        {"63-compact-list-attention", K::compact, ci, 4, 4, true, false, 0},
        {"71-hero-list-holdings", K::expanded, "dev.nimbril.markets/portfolio", 4, 4, false, false, 0},
        {"74-hero-list-stale", K::expanded, ci, 4, 4, false, true, 900},
        {"75-hero-list-overflow", K::expanded, ci, 9, 9, false, false, 0},
        {"79-hero-list-actions", K::expanded, ci, 4, 4, true, false, 0},
        {"85-hero-list-items", K::expanded, "dev.nimbril.github/inbox", 4, 4, true, false, 0},
        {"87-open-list-items-board", K::expanded, "dev.nimbril.github/mine", 4, 4, false, false, 0},
        {"88-peek-list-item", K::peek, "dev.nimbril.github/inbox", 4, 4, true, false, 0},
        {"90-open-list-marks-aligned", K::expanded, "dev.nimbril.linear/issues", 3, 3, false, false, 0},
        {"92-compact-list-breakdown", K::compact, "dev.nimbril.posthog/sources", 3, std::nullopt, false, false, 0},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::list(kNow);
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.scene);
        EXPECT_EQ(scene.kind, c.kind) << c.scene;
        const Vesk& card = scene.vesks.front();
        EXPECT_EQ(card.id(), c.card) << c.scene;
        EXPECT_EQ(listOf(card).items.size(), c.items) << c.scene;
        EXPECT_EQ(listOf(card).total, c.total) << c.scene;
        EXPECT_EQ(card.loudUntil.has_value(), c.loud) << c.scene;
        EXPECT_EQ(card.isStale, c.stale) << c.scene;
        EXPECT_EQ(card.payload.emittedAt, kNow - c.emittedAgo) << c.scene;
    }
}

TEST(ListScenarios, KeysHoverPeekAndConfigureStepsBelongToTheirScenes) {
    const std::vector<Scenario> scenes = ScenarioBuilders::list(kNow);
    const std::set<std::string> configured = {"86-open-list-items-keyboard", "87-open-list-items-board",
                                              "89-open-list-item-pressed", "90-open-list-marks-aligned"};
    for (const Scenario& scene : scenes) {
        EXPECT_EQ(scene.commandHeld, scene.name == "80-hero-list-command") << scene.name;
        EXPECT_EQ(scene.optionHeld, scene.name == "82-row-list-option-held") << scene.name;
        EXPECT_EQ(scene.hoveredVeskID.has_value(), scene.name == "84-row-list-items-hover") << scene.name;
        EXPECT_EQ(scene.peekItemID.has_value(), scene.name == "88-peek-list-item") << scene.name;
        EXPECT_EQ(static_cast<bool>(scene.configureModel), configured.count(scene.name) == 1) << scene.name;
        for (const Vesk& vesk : scene.vesks)
            EXPECT_EQ(vesk.pressed.empty(), scene.name != "89-open-list-item-pressed") << scene.name;
    }
    EXPECT_EQ(named(scenes, "84-row-list-items-hover").hoveredVeskID, "dev.nimbril.github/inbox");
    EXPECT_EQ(named(scenes, "88-peek-list-item").peekItemID, "PR_review");
    EXPECT_EQ(named(scenes, "89-open-list-item-pressed").vesks[0].pressed, std::set<std::string>{"rerun@PR_mine"});
}

// The step opens its own card and sets the keyboard's entry, or leaves it alone.
TEST(ListScenarios, ConfigureStepsOpenTheirCard) {
    struct Case {
        std::string scene;
        std::string opened;
        std::optional<int> selection;
    };
    const Case cases[] = {{"86-open-list-items-keyboard", "dev.nimbril.github/inbox", 1},
                          {"87-open-list-items-board", "dev.nimbril.github/mine", 7},
                          {"89-open-list-item-pressed", "dev.nimbril.github/inbox", 0},
                          {"90-open-list-marks-aligned", "dev.nimbril.linear/issues", 0}};
    const std::vector<Scenario> scenes = ScenarioBuilders::list(kNow);
    for (const Case& c : cases) {
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        // A selection made before the step: only a step that chooses an entry replaces it.
        model.changePanel([](NotchPanelState& state) { state.entrySelection = 7; });
        named(scenes, c.scene).configureModel(model);
        EXPECT_EQ(model.panel().openVeskID, c.opened) << c.scene;
        EXPECT_EQ(model.panel().entrySelection, c.selection) << c.scene;
    }
}

TEST(ListScenarios, StaleTimesAndMeetingDates) {
    const std::vector<Scenario> scenes = ScenarioBuilders::list(kNow);
    for (const char* name : {"85-hero-list-items", "87-open-list-items-board", "90-open-list-marks-aligned"})
        EXPECT_EQ(named(scenes, name).vesks[0].payload.staleAfter, kNow + 600) << name;
    EXPECT_EQ(named(scenes, "74-hero-list-stale").vesks[0].payload.staleAfter, kNow - 300);
    const ListContent& meetings = listOf(named(scenes, "72-hero-list-meetings").vesks[0]);
    std::vector<TypedValue> dates;
    for (const ListItem& item : meetings.items) dates.push_back(*item.value);
    EXPECT_EQ(dates, (std::vector<TypedValue>{TypedValue::date(kNow + 1200), TypedValue::date(kNow + 6600),
                                              TypedValue::date(kNow + 14400)}));
    EXPECT_EQ(meetings.items[1].title.size(), 12u);
}

TEST(ActionableListCards, ItemButtonsCarryTheirItemAndOnlyMergeConfirms) {
    for (const VeskPayload& card :
         {ActionableListCards::inbox(kNow), ActionableListCards::board(kNow), ActionableListCards::myIssues(kNow)}) {
        std::set<std::string> keys;
        for (const ListItem& item : card.content.as<ListContent>()->items) {
            for (const VeskAction& action : item.actions) {
                EXPECT_EQ(action.itemID, item.id) << card.id;
                EXPECT_EQ(action.key(), action.id + "@" + item.id);
                EXPECT_TRUE(keys.insert(action.key()).second) << action.key();
                EXPECT_EQ(action.confirm.value_or(false), action.id == "merge") << action.key();
                EXPECT_EQ(action.copy.has_value(), action.id == "branch") << action.key();
            }
        }
    }
    const VeskPayload inboxCard = ActionableListCards::inbox(kNow);
    const ListContent& inbox = *inboxCard.content.as<ListContent>();
    EXPECT_EQ(inbox.items[0].actions[0].key(), "rerun@PR_mine");
    const VeskPayload boardCard = ActionableListCards::board(kNow);
    const ListContent& board = *boardCard.content.as<ListContent>();
    EXPECT_EQ(board.items[1].actions.size(), 1u);
    EXPECT_TRUE(board.items[2].actions.empty() && board.items[3].actions.empty());
}

TEST(ListScenarios, OneMomentGivesTheSameScenes) {
    const auto a = ScenarioBuilders::list(kNow);
    const auto b = ScenarioBuilders::list(kNow);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].vesks, b[i].vesks) << a[i].name;
}

}  // namespace list_scenarios_test
}  // namespace nimbril
