#include "app/layout/notch_layout_json.h"
#include "app/layout/setup_file.h"
#include "app/layout/starter_setup.h"

#include <gtest/gtest.h>
#include "tests/support/result_assertions.h"

namespace nimbril {
namespace starter_setup_test {

TEST(StarterSetup, EveryLayoutRoundTripsThroughBothFileForms) {
    for (StarterSetup setup : allStarterSetups) {
        NotchLayout layout = starterLayout(setup);
        EXPECT_EQ(layout, starterLayout(setup)) << name(setup);
        EXPECT_EQ(layout.version, 1) << name(setup);
        EXPECT_TRUE(layout.appearance.empty()) << name(setup);
        for (const PanelItem& item : layout.panel) EXPECT_TRUE(item.hiding.empty()) << name(setup);

        auto encoded = encodeNotchLayoutText(layout);
        ASSERT_TRUE(succeeded(encoded));
        const std::string& text = *encoded;
        LayoutDecoding fromLayoutFile = decodeNotchLayout(std::string_view(text));
        ASSERT_TRUE(succeeded(fromLayoutFile));
        EXPECT_EQ(*fromLayoutFile, layout) << name(setup);

        LayoutDecoding fromSetupFile = setup_file::decode(*setup_file::encode(layout));
        ASSERT_TRUE(succeeded(fromSetupFile));
        EXPECT_EQ(*fromSetupFile, layout) << name(setup);
        EXPECT_EQ(layout.replacingRetiredKeys(), layout) << name(setup) << " uses no retired key";
    }
}

TEST(StarterSetup, EssentialsHoldsExactlyItsItems) {
    NotchLayout layout = starterLayout(StarterSetup::Essentials);
    EXPECT_EQ(layout.left,
              (std::vector<EarItem>{{"builtin.pip", EarRule::Always, ChipStyle::Icon},
                                    {"builtin.nowplaying", EarRule::WhenActive, ChipStyle::IconAndValue}}));
    EXPECT_EQ(layout.right, (std::vector<EarItem>{{"builtin.timer", EarRule::WhenActive, ChipStyle::IconAndValue},
                                                  {"builtin.calendar", EarRule::WhenActive, ChipStyle::IconAndValue},
                                                  {"builtin.battery", EarRule::Alerts, ChipStyle::IconAndValue}}));
    EXPECT_EQ(layout.panel, (std::vector<PanelItem>{{"builtin.nowplaying", PanelSize::Row, {}},
                                                    {"builtin.calendar", PanelSize::Card, {}},
                                                    {"builtin.timer", PanelSize::Tile, {}},
                                                    {"builtin.weather", PanelSize::Tile, {}}}));
    EXPECT_EQ(layout.tools,
              (std::vector<std::string>{"tool.image", "tool.pdf", "tool.json", "tool.http", "tool.color", "tool.qr"}));
}

TEST(StarterSetup, ShapesOfTheOtherSetups) {
    struct Case {
        StarterSetup setup;
        std::size_t left, right, panel, tools;
        const char* firstPanelKey;
        const char* lastTool;
    } cases[] = {
        {StarterSetup::Developer, 3, 4, 8, 7, "dev.nimbril.claude-code", "tool.regex"},
        {StarterSetup::Designer, 2, 2, 5, 8, "builtin.calendar", "tool.pdf"},
        {StarterSetup::Founder, 1, 2, 4, 4, "dev.nimbril.stripe", "tool.color"},
        {StarterSetup::Markets, 0, 1, 2, 2, "dev.nimbril.markets", "tool.timestamp"},
        {StarterSetup::Quiet, 0, 2, 2, 2, "builtin.timer", "tool.json"},
    };
    for (const Case& c : cases) {
        NotchLayout layout = starterLayout(c.setup);
        EXPECT_EQ(layout.left.size(), c.left) << name(c.setup);
        EXPECT_EQ(layout.right.size(), c.right) << name(c.setup);
        EXPECT_EQ(layout.panel.size(), c.panel) << name(c.setup);
        EXPECT_EQ(layout.tools.size(), c.tools) << name(c.setup);
        EXPECT_EQ(layout.panel.front().key, c.firstPanelKey) << name(c.setup);
        EXPECT_EQ(layout.tools.back(), c.lastTool) << name(c.setup);
    }
    NotchLayout developer = starterLayout(StarterSetup::Developer);
    EXPECT_EQ(developer.right[2], (EarItem{"dev.nimbril.github", EarRule::Alerts, ChipStyle::IconAndValue}));
    EXPECT_EQ(developer.panel[5], (PanelItem{"builtin.calendar", PanelSize::Card, {}}));
    NotchLayout founder = starterLayout(StarterSetup::Founder);
    EXPECT_EQ(founder.left[0], (EarItem{"dev.nimbril.stripe", EarRule::Always, ChipStyle::IconAndValue}));
}

TEST(StarterSetup, ExtensionPlacements) {
    struct Case {
        const char* id;
        std::optional<DefaultPlacement> placement;
    } cases[] = {
        {"dev.nimbril.calendar-ics", DefaultPlacement{LayoutSide::Right, EarRule::WhenActive, PanelSize::Card}},
        {"dev.nimbril.sentry", DefaultPlacement{LayoutSide::Right, EarRule::Alerts, PanelSize::Row}},
        {"dev.nimbril.dodo", DefaultPlacement{LayoutSide::Left, EarRule::Always, PanelSize::Tile}},
        {"dev.nimbril.cursor", DefaultPlacement{LayoutSide::Left, EarRule::WhenActive, PanelSize::Row}},
        {"dev.nimbril.linear", DefaultPlacement{std::nullopt, EarRule::WhenActive, PanelSize::Row}},
        {"builtin.timer", std::nullopt},
        {"dev.nimbril.github/pulls", std::nullopt},
        {"dev.nimbril.unknown", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(extensionPlacement(c.id), c.placement) << c.id;
}

TEST(StarterSetup, Icons) {
    struct Case {
        const char* key;
        const char* symbol;
    } cases[] = {
        {"dev.nimbril.google-calendar", "calendar"},
        {"builtin.calendar", "calendar"},
        {"dev.nimbril.linear", "checklist"},
        {"builtin.checklist", "checklist"},
        {"builtin.notes", "note.text"},
        {"dev.nimbril.cursor", "circle.fill"},
        {"dev.nimbril.calendar-ics", "circle.fill"},
        {"builtin.timer/1", "circle.fill"},
    };
    for (const Case& c : cases) EXPECT_EQ(starterIcon(c.key), c.symbol) << c.key;
}

}  // namespace starter_setup_test
}  // namespace nimbril
