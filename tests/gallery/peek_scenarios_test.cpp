#include <gtest/gtest.h>

#include <algorithm>

#include "app/gallery/peek_scenarios.h"
#include "app/gallery/scenario_builders.h"
#include "app/model/list_content.h"

namespace nimbril {
namespace peek_scenarios_test {

constexpr double kNow = 1781000000;
constexpr const char* kSales = "dev.nimbril.stripe/sales";

const std::vector<std::string> kNames = {"PK00-colour-white",
                                         "PK01-colour-gray",
                                         "PK02-colour-blue",
                                         "PK03-colour-indigo",
                                         "PK04-colour-purple",
                                         "PK05-colour-pink",
                                         "PK06-colour-red",
                                         "PK07-colour-orange",
                                         "PK08-colour-yellow",
                                         "PK09-colour-green",
                                         "PK10-colour-mint",
                                         "PK11-colour-teal",
                                         "PK20-long-source-name",
                                         "PK21-reply-waits-for-the-notch",
                                         "PK22-sale-under-a-question",
                                         "PK23-monitor-sale-under-a-question",
                                         "PK24-monitor-sale"};

std::vector<std::string> cardIDs(const Scenario& scene) {
    std::vector<std::string> ids;
    for (const Vesk& vesk : scene.vesks) ids.push_back(vesk.id());
    return ids;
}

TEST(PeekScenarios, SeventeenPeeksInOrder) {
    const std::vector<Scenario> scenes = ScenarioBuilders::peek(kNow);
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.kind, Scenario::Kind::peek) << scene.name;
    }
    EXPECT_EQ(names, kNames);
}

TEST(PeekScenarios, EachTintSceneGivesTheAgentSourceItsTint) {
    const std::vector<Scenario> scenes = ScenarioBuilders::peek(kNow);
    for (std::size_t i = 0; i < allIconTints.size(); ++i) {
        const Scenario& scene = scenes[i];
        ASSERT_TRUE(scene.layout) << scene.name;
        ASSERT_EQ(scene.layout->appearance.size(), 1u);
        const VeskAppearance& look = scene.layout->appearance.at("dev.nimbril.claude-code");
        EXPECT_EQ(look.tint, allIconTints[i]) << scene.name;
        EXPECT_FALSE(look.label);
        EXPECT_TRUE(look.peeks);
        EXPECT_TRUE(scene.layout->left.empty() && scene.layout->right.empty() && scene.layout->panel.empty() &&
                    scene.layout->tools.empty());
        // Only the layout differs: the card is the first scene's.
        EXPECT_EQ(scene.vesks, scenes[0].vesks) << scene.name;
    }
}

TEST(PeekScenarios, CardsGeometryPeekItemAndAlongsidePerScene) {
    struct Case {
        std::string name;
        std::vector<std::string> cards;
        bool monitor;
        std::optional<std::string> peekItem;
        std::optional<std::string> alongside;
    };
    const std::string question = "dev.nimbril.claude-code/api-refactor";
    const Case cases[] = {
        {"PK00-colour-white", {question}, false, {}, {}},
        {"PK20-long-source-name", {question}, false, {}, {}},
        {"PK21-reply-waits-for-the-notch", {question}, false, {}, {}},
        {"PK22-sale-under-a-question", {question, kSales}, false, {}, "big"},
        {"PK23-monitor-sale-under-a-question", {question, kSales}, true, {}, "big"},
        {"PK24-monitor-sale", {kSales, "dev.nimbril.stripe/revenue-today"}, true, "big", {}},
    };
    const std::vector<Scenario> scenes = ScenarioBuilders::peek(kNow);
    for (const Case& c : cases) {
        const auto found =
            std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == c.name; });
        ASSERT_NE(found, scenes.end()) << c.name;
        EXPECT_EQ(cardIDs(*found), c.cards) << c.name;
        const NotchGeometry expected =
            c.monitor ? NotchGeometry{{0, 0, 2560, 1440}, {0, 24}, false} : Scenario::builtInDisplay();
        EXPECT_EQ(found->geometry, expected) << c.name;
        EXPECT_EQ(found->peekItemID, c.peekItem) << c.name;
        EXPECT_EQ(found->alongside.has_value(), c.alongside.has_value()) << c.name;
        if (found->alongside) {
            EXPECT_EQ(found->alongside->veskID, kSales);
            EXPECT_EQ(found->alongside->itemID, c.alongside);
        }
        for (const Vesk& vesk : found->vesks) {
            EXPECT_EQ(vesk.receivedAt, kNow);
            EXPECT_EQ(vesk.stateChangedAt, kNow);
            EXPECT_FALSE(vesk.isStale || vesk.loudUntil || vesk.isEnded || vesk.previousState) << c.name;
        }
    }
}

TEST(PeekScenarios, SourcesAndCardsAreTheSamplesOnesAtTheirStates) {
    const std::vector<Scenario> scenes = ScenarioBuilders::peek(kNow);
    const Scenario& wordy = scenes[12];
    EXPECT_EQ(wordy.vesks[0].source.id, "dev.someone.wordy");
    EXPECT_EQ(wordy.vesks[0].source.title.size(), 51u);
    EXPECT_EQ(wordy.vesks[0].payload.state, VeskState::Attention);

    const Vesk& finished = scenes[13].vesks[0];
    EXPECT_EQ(finished.payload.state, VeskState::Success);
    ASSERT_EQ(finished.payload.actions.size(), 2u);
    EXPECT_EQ(finished.payload.actions[0].id, "reply");
    EXPECT_EQ(finished.payload.actions[0].input, VeskAction::Input::Text);
    EXPECT_EQ(finished.payload.actions[0].placeholder, "What’s next?");
    EXPECT_FALSE(finished.payload.actions[0].icon);
    EXPECT_EQ(finished.payload.actions[1].id, "focus");
    EXPECT_FALSE(finished.payload.actions[1].input);

    const Vesk& sale = scenes[16].vesks[0];
    EXPECT_EQ(sale.source.title, "Stripe");
    EXPECT_EQ(sale.payload.emittedAt, kNow);
    EXPECT_FALSE(sale.payload.staleAfter);
    const ListContent* content = sale.payload.content.as<ListContent>();
    ASSERT_TRUE(content);
    const ListContent& list = *content;
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].title.size(), 63u);
    EXPECT_EQ(list.items[0].value, TypedValue::currency(48000, "USD"));
    EXPECT_FALSE(list.total || list.value);
}

TEST(PeekScenarios, OneMomentGivesTheSameScenes) {
    const auto a = ScenarioBuilders::peek(kNow);
    const auto b = ScenarioBuilders::peek(kNow);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].vesks, b[i].vesks);
        EXPECT_EQ(a[i].layout, b[i].layout);
    }
}

}  // namespace peek_scenarios_test
}  // namespace nimbril
