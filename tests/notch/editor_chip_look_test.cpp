#include "app/notch/edit/editor_chip_look.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/notch_palette.h"
#include "tests/layout/vesk_fixtures.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace editor_chip_look_test {

using fixtures::CardBuilder;

std::vector<VeskPtr> store() {
    return {CardBuilder("builtin.timer/tea", "builtin.timer").title("Tea"),
            CardBuilder("builtin.calendar/next", "builtin.calendar").title("Standup"),
            CardBuilder("builtin.timer/eggs", "builtin.timer").title("Eggs")};
}

TEST(EditorChipLook, TheLiveCardOfAKey) {
    const std::vector<VeskPtr> cards = store();
    struct Case {
        const char* name;
        std::string key;
        VeskPtr card;
    };
    const Case cases[] = {
        {"a source: its first card in store order", "builtin.timer", cards[0]},
        {"a card key: that card", "builtin.timer/eggs", cards[2]},
        {"a card key of no card", "builtin.timer/soup", nullptr},
        {"a source with no card", "builtin.weather", nullptr},
        {"a prefix of a source id is not its source", "builtin.tim", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(editorLiveCard(cards, c.key), c.card) << c.name;
}

TEST(EditorChipLook, ALiveChipIsOneCardWithoutTheSetupMark) {
    NotchLayout draft;
    draft.right = {{"builtin.timer", EarRule::Alerts, ChipStyle::LabelAndValue}};
    const VeskPtr card = store()[0];
    struct Case {
        const char* name;
        std::string key;
        bool compact;
        EarItem item;
    };
    const Case cases[] = {
        {"placed", "builtin.timer", false, {"builtin.timer", EarRule::Alerts, ChipStyle::LabelAndValue}},
        {"placed, crowded", "builtin.timer", true, {"builtin.timer", EarRule::Alerts, ChipStyle::Icon}},
        {"not in an ear", "builtin.calendar", false, {"builtin.calendar", EarRule::Always, ChipStyle::IconAndValue}},
    };
    for (const Case& c : cases) {
        const Arrangement::Chip chip = editorLiveChip(draft, c.key, c.compact, card);
        EXPECT_EQ(chip.item, c.item) << c.name;
        EXPECT_EQ(chip.vesk, card) << c.name;
        EXPECT_EQ(chip.count, 1u) << c.name;
        EXPECT_FALSE(chip.needsSetup) << c.name;
    }
}

TEST(EditorChipLook, ColoursAndTitles) {
    NotchLayout draft;
    draft.appearance["builtin.timer"] = VeskAppearance{IconTint::Orange, "Kitchen", true};
    draft.appearance["builtin.calendar"] = VeskAppearance{std::nullopt, "Work", false};
    struct Case {
        const char* key;
        Rgba chip;
        Rgba preview;
    };
    const Case cases[] = {
        {"builtin.timer", color(IconTint::Orange), color(IconTint::Orange)},
        {"builtin.calendar", NotchPalette::secondary, NotchPalette::primary},
        {"builtin.weather", NotchPalette::secondary, NotchPalette::primary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editorChipSymbolColour(draft, c.key), c.chip) << c.key;
        EXPECT_EQ(dragPreviewSymbolColour(draft, c.key), c.preview) << c.key;
    }
    EXPECT_EQ(editorAppearance(draft, "builtin.calendar"), (VeskAppearance{std::nullopt, "Work", false}));
    EXPECT_EQ(editorAppearance(draft, "builtin.weather"), VeskAppearance{});

    const std::vector<VeskPtr> cards = store();
    EXPECT_EQ(dragPreviewTitle(cards, "builtin.calendar/next", "Calendar"), "Standup");
    EXPECT_EQ(dragPreviewTitle(cards, "builtin.calendar", "Calendar"), "Calendar") << "a source is no card's id";
}

}  // namespace editor_chip_look_test
}  // namespace nimbril
