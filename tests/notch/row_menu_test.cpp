#include "app/notch/row_menu.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

// Titles top to bottom, a submenu's in brackets after its own, separators as "-".
std::vector<std::string> titles(const std::vector<MenuItem>& items) {
    std::vector<std::string> out;
    for (const MenuItem& item : items) {
        out.push_back(item.isSeparator() ? "-" : item.title);
        if (!item.submenu.empty()) {
            std::string inner = "[";
            for (const MenuItem& sub : item.submenu) inner += (inner.size() > 1 ? ", " : "") + sub.title;
            out.push_back(inner + "]");
        }
    }
    return out;
}

Vesk card(Layout layout, std::string sourceID, std::string sourceTitle, VeskState state = VeskState::Running) {
    Vesk vesk;
    vesk.payload.id = sourceID + "/card";
    vesk.payload.state = state;
    if (layout == Layout::List)
        vesk.payload.content = ListContent{};
    else
        vesk.payload.content = StatContent{};
    vesk.source.id = std::move(sourceID);
    vesk.source.title = std::move(sourceTitle);
    return vesk;
}

TEST(RowMenuTest, ItemsFollowTheCardAndItsPlacement) {
    struct Case {
        const char* name;
        Vesk vesk;
        VeskPlacement placement;
        std::vector<std::string> titles;
    };
    Vesk acknowledged = card(Layout::Stat, "github", "GitHub", VeskState::Attention);
    acknowledged.isAcknowledged = true;
    const Case cases[] = {
        {"attention first, in no ear and not in the panel",
         card(Layout::Stat, "github", "GitHub", VeskState::Attention),
         {},
         {"Acknowledge", "Dismiss", "-", "Keep in the Notch", "[Left Ear, Right Ear]", "Edit Layout\u2026", "-",
          "Mute GitHub", "GitHub Settings\u2026", "Why am I seeing this?"}},
        {"acknowledged starts with dismiss",
         acknowledged,
         {},
         {"Dismiss", "-", "Keep in the Notch", "[Left Ear, Right Ear]", "Edit Layout\u2026", "-", "Mute GitHub",
          "GitHub Settings\u2026", "Why am I seeing this?"}},
        {"the app's own card",
         card(Layout::Stat, "nimbril", "Nimbril", VeskState::Attention),
         {LayoutSide::Left, PanelSize::Row},
         {"Acknowledge", "Dismiss", "-", "Nimbril Settings\u2026", "Why am I seeing this?"}},
        {"the command line",
         card(Layout::Stat, "webhook", "Webhook"),
         {},
         {"Dismiss", "-", "Keep in the Notch", "[Left Ear, Right Ear]", "Edit Layout\u2026", "-", "Mute Webhook",
          "Command Line Settings\u2026", "Why am I seeing this?"}},
        {"a list in the left ear and the panel as a row",
         card(Layout::List, "github", "GitHub"),
         {LayoutSide::Left, PanelSize::Row},
         {"Dismiss", "-", "Remove from the Notch", "Show as Tile", "Show as Card", "Remove from the Panel",
          "Edit Layout\u2026", "-", "Mute GitHub", "GitHub Settings\u2026", "Why am I seeing this?"}},
        {"a stat tile has no card size",
         card(Layout::Stat, "github", "GitHub"),
         {std::nullopt, PanelSize::Tile},
         {"Dismiss", "-", "Keep in the Notch", "[Left Ear, Right Ear]", "Show as Row", "Remove from the Panel",
          "Edit Layout\u2026", "-", "Mute GitHub", "GitHub Settings\u2026", "Why am I seeing this?"}},
    };
    for (const Case& c : cases) {
        VeskInteractions interactions;
        interactions.placement = [&](const Vesk&) { return c.placement; };
        EXPECT_EQ(titles(rowMenu(c.vesk, interactions)), c.titles) << c.name;
    }
}

TEST(RowMenuTest, ChoosingAnItemReportsItsIntent) {
    VeskInteractions interactions;
    std::vector<std::string> reported;
    interactions.placement = [](const Vesk&) { return VeskPlacement{std::nullopt, PanelSize::Row}; };
    interactions.arrange = [&](const Vesk& vesk, const ArrangeAction& action) {
        if (action == ArrangeAction::pin(LayoutSide::Right)) reported.push_back("pin right " + vesk.id());
        if (action == ArrangeAction::size(PanelSize::Tile)) reported.push_back("tile " + vesk.id());
        if (action == ArrangeAction::removeFromPanel()) reported.push_back("remove " + vesk.id());
    };
    interactions.openSettings = [&](const std::optional<std::string>& id) { reported.push_back("settings " + *id); };
    interactions.mute = [&](const VeskSource& source) { reported.push_back("mute " + source.id); };
    const auto items = rowMenu(card(Layout::Stat, "webhook", "Webhook"), interactions);
    for (const MenuItem& item : items) {
        if (item.title == "Keep in the Notch") item.submenu[1].choose();
        if (item.title == "Show as Tile" || item.title == "Remove from the Panel" || item.title.starts_with("Mute ") ||
            item.title.ends_with("Settings\u2026"))
            item.choose();
    }
    const std::vector<std::string> expected{"pin right webhook/card", "tile webhook/card", "remove webhook/card",
                                            "mute webhook", "settings webhook"};
    EXPECT_EQ(reported, expected);
}

}  // namespace
}  // namespace nimbril
