#include "app/shell/agent_extension_placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {
namespace agent_extension_placement_test {

constexpr const char* kClaude = "dev.nimbril.claude-code";

// A person's layout: the pet and the battery in the left ear, a timer on the right, two panel
// rows and a tinted timer.
NotchLayout personsLayout() {
    NotchLayout layout;
    layout.left = {{"builtin.pip", EarRule::Always, ChipStyle::Icon}, {"builtin.battery", EarRule::Alerts}};
    layout.right = {{"builtin.timer", EarRule::WhenActive}};
    layout.panel = {{"builtin.nowplaying", PanelSize::Row, {}}, {"builtin.timer", PanelSize::Tile, {}}};
    layout.tools = {"tool.json"};
    layout.appearance["builtin.timer"] = VeskAppearance{IconTint::Orange, std::nullopt, true};
    return layout;
}

class AgentExtensionPlacementTest : public ::testing::Test {
protected:
    LayoutStore layouts{std::nullopt, [] { return personsLayout(); }};
    MemoryDefaultsStore record;
    AgentExtensionPlacement placement{layouts, &record};
    int notified = 0;
    Subscription observer = layouts.observe([this] { ++notified; });
};

TEST_F(AgentExtensionPlacementTest, ConnectingPutsTheExtensionBesideThePetAndFirstInThePanel) {
    EXPECT_TRUE(placement.place(Agent::claudeCode));
    const NotchLayout& layout = layouts.layout();
    ASSERT_EQ(layout.left.size(), 3u);
    EXPECT_EQ(layout.left[0].key, "builtin.pip");
    EXPECT_EQ(layout.left[1], (EarItem{kClaude, EarRule::WhenActive, ChipStyle::IconAndValue}));
    EXPECT_EQ(layout.left[2].key, "builtin.battery");
    ASSERT_EQ(layout.panel.size(), 3u);
    EXPECT_EQ(layout.panel[0], (PanelItem{kClaude, PanelSize::Row, {}}));
    EXPECT_EQ(layout.right, personsLayout().right);
    EXPECT_EQ(layout.appearance, personsLayout().appearance);
    EXPECT_EQ(notified, 1) << "through the store, so the notch and the host follow";
    EXPECT_EQ(record.stringListValue(AgentExtensionPlacement::kRecordKey), std::vector<std::string>{kClaude});

    // A second agent goes beside the pet too, before the first.
    EXPECT_TRUE(placement.place(Agent::codex));
    EXPECT_EQ(layouts.layout().left[1].key, "dev.nimbril.codex");
    EXPECT_EQ(layouts.layout().left[2].key, kClaude);
    // Connecting again (a reconnect) changes nothing.
    const NotchLayout placed = layouts.layout();
    EXPECT_FALSE(placement.place(Agent::claudeCode));
    EXPECT_EQ(layouts.layout(), placed);
    EXPECT_EQ(notified, 2);
}

TEST_F(AgentExtensionPlacementTest, WithoutAPetItGoesFirstInTheLeftEar) {
    NotchLayout bare;
    bare.right = {{"builtin.timer", EarRule::WhenActive}};
    layouts.replace(bare);
    EXPECT_TRUE(placement.place(Agent::cursor));
    ASSERT_EQ(layouts.layout().left.size(), 1u);
    EXPECT_EQ(layouts.layout().left[0], (EarItem{"dev.nimbril.cursor", EarRule::WhenActive}));
    EXPECT_EQ(layouts.layout().panel, (std::vector<PanelItem>{{"dev.nimbril.cursor", PanelSize::Row, {}}}));
}

TEST_F(AgentExtensionPlacementTest, APlacementOfThePersonsOwnIsLeftAloneAndNeverTakenOut) {
    NotchLayout own = personsLayout();
    own.right.push_back({kClaude, EarRule::Always, ChipStyle::Icon});
    layouts.replace(own);
    EXPECT_FALSE(placement.place(Agent::claudeCode));
    EXPECT_EQ(layouts.layout(), own);
    EXPECT_FALSE(placement.takeOut(Agent::claudeCode));
    EXPECT_EQ(layouts.layout(), own);

    // Only in the panel counts as placed too.
    own = personsLayout();
    own.panel.push_back({kClaude, PanelSize::Card, {}});
    layouts.replace(own);
    EXPECT_FALSE(placement.place(Agent::claudeCode));
    EXPECT_FALSE(placement.takeOut(Agent::claudeCode));
    EXPECT_EQ(layouts.layout(), own);
}

TEST_F(AgentExtensionPlacementTest, DisconnectingTakesOutOnlyWhatConnectingPutInWhileItStandsAsPut) {
    struct Case {
        const char* name;
        std::function<void(NotchLayout&)> personChanges;
        bool takenOut;
    };
    const auto earItem = [](NotchLayout& layout) -> EarItem& {
        for (EarItem& item : layout.left)
            if (item.key == kClaude) return item;
        return layout.left.front();
    };
    const auto panelItem = [](NotchLayout& layout) -> PanelItem& { return layout.panel.front(); };
    const std::vector<Case> cases{
        {"untouched", [](NotchLayout&) {}, true},
        {"other things changed around it",
         [](NotchLayout& layout) {
             layout.left.push_back({"builtin.calendar", EarRule::WhenActive});
             layout.panel.push_back({"builtin.weather", PanelSize::Tile, {}});
             layout.appearance["builtin.pip"] = VeskAppearance{IconTint::Green, std::nullopt, true};
         },
         true},
        {"moved to the right ear",
         [](NotchLayout& layout) { layout.pin(kClaude, LayoutSide::Right, 0, EarRule::WhenActive); }, false},
        {"shown always", [&](NotchLayout& layout) { earItem(layout).rule = EarRule::Always; }, false},
        {"shown as an icon", [&](NotchLayout& layout) { earItem(layout).style = ChipStyle::Icon; }, false},
        {"made a card in the panel", [&](NotchLayout& layout) { panelItem(layout).size = PanelSize::Card; }, false},
        {"one session hidden", [](NotchLayout& layout) { layout.hideInPanel(std::string(kClaude) + "/s-1"); }, false},
        {"tinted",
         [](NotchLayout& layout) {
             layout.appearance[kClaude] = VeskAppearance{IconTint::Purple, std::nullopt, true};
         },
         false},
        {"taken out of the ear", [](NotchLayout& layout) { layout.unpin(kClaude); }, false},
        {"taken out of the panel", [](NotchLayout& layout) { layout.removeFromPanel(kClaude); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layouts.replace(personsLayout());
        ASSERT_TRUE(placement.place(Agent::claudeCode));
        NotchLayout changed = layouts.layout();
        c.personChanges(changed);
        layouts.replace(changed);

        EXPECT_EQ(placement.takeOut(Agent::claudeCode), c.takenOut);
        NotchLayout expected = changed;
        if (c.takenOut) {
            std::erase_if(expected.left, [](const EarItem& item) { return item.key == kClaude; });
            std::erase_if(expected.panel, [](const PanelItem& item) { return item.key == kClaude; });
        }
        EXPECT_EQ(layouts.layout(), expected);
        if (std::string(c.name) == "untouched") {
            EXPECT_EQ(layouts.layout(), personsLayout());
        }
        // Forgotten either way: a later disconnect leaves whatever stands.
        EXPECT_FALSE(record.contains(AgentExtensionPlacement::kRecordKey));
        const NotchLayout after = layouts.layout();
        EXPECT_FALSE(placement.takeOut(Agent::claudeCode));
        EXPECT_EQ(layouts.layout(), after);
    }
}

TEST_F(AgentExtensionPlacementTest, TheRecordOutlivesTheRunAndKeepsEachAgentApart) {
    ASSERT_TRUE(placement.place(Agent::claudeCode));
    ASSERT_TRUE(placement.place(Agent::codex));
    // The next run reads what connecting put in from the settings.
    AgentExtensionPlacement nextRun(layouts, &record);
    EXPECT_FALSE(nextRun.takeOut(Agent::cursor)) << "never placed by connecting";
    EXPECT_TRUE(nextRun.takeOut(Agent::codex));
    EXPECT_EQ(record.stringListValue(AgentExtensionPlacement::kRecordKey), std::vector<std::string>{kClaude});
    EXPECT_TRUE(layouts.layout().placedKeys().contains(kClaude));
    EXPECT_FALSE(layouts.layout().placedKeys().contains("dev.nimbril.codex"));
    EXPECT_TRUE(nextRun.takeOut(Agent::claudeCode));
    EXPECT_EQ(layouts.layout(), personsLayout());

    // Without a record it remembers for as long as it lives.
    AgentExtensionPlacement forgetful(layouts);
    ASSERT_TRUE(forgetful.place(Agent::cursor));
    EXPECT_FALSE(record.contains(AgentExtensionPlacement::kRecordKey));
    EXPECT_TRUE(forgetful.takeOut(Agent::cursor));
    EXPECT_EQ(layouts.layout(), personsLayout());
}

}  // namespace agent_extension_placement_test
}  // namespace nimbril
