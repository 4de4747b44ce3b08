#include "app/notch/row_menu.h"

#include <gtest/gtest.h>

#include "app/platform/menus/recording_pop_up_menu.h"

namespace nimbril {
namespace row_menu_test {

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

TEST(RowMenuTest, ASecondaryClickShowsTheMenuAndCarriesOutTheChoice) {
    struct Case {
        const char* name;
        std::optional<MenuChoice> choice;
        std::vector<std::string> reported;
    };
    // In no ear, in the panel as a row: Dismiss, -, Keep in the Notch [Left Ear, Right Ear], ...
    const Case cases[] = {
        {"dismiss", MenuChoice{0}, {"dismiss"}},       {"an ear in the submenu", MenuChoice{2, 1}, {"pin right"}},
        {"the submenu itself", MenuChoice{2}, {}},     {"a separator", MenuChoice{1}, {}},
        {"past the end", MenuChoice{40}, {}},          {"past a submenu's end", MenuChoice{2, 5}, {}},
        {"closed without a choice", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> reported;
        VeskInteractions interactions;
        interactions.placement = [](const Vesk&) { return VeskPlacement{std::nullopt, PanelSize::Row}; };
        interactions.dismiss = [&](const Vesk&) { reported.push_back("dismiss"); };
        interactions.arrange = [&](const Vesk&, const ArrangeAction& action) {
            if (const auto* pin = std::get_if<ArrangeAction::Pin>(&action.value))
                reported.push_back(pin->side == LayoutSide::Left ? "pin left" : "pin right");
            else
                reported.push_back("arrange");
        };
        RecordingPopUpMenu menu;
        menu.answer = c.choice;
        const auto alive = std::make_shared<int>(0);
        showRowMenu(card(Layout::Stat, "github", "GitHub"), interactions, menu, alive);
        EXPECT_EQ(reported, c.reported) << c.name;
        ASSERT_EQ(menu.shown.size(), 1u) << c.name;
        const auto& shown = menu.shown[0];
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown[0].title, "Dismiss");
        EXPECT_TRUE(shown[1].isSeparator());
        ASSERT_EQ(shown[2].submenu.size(), 2u);
        EXPECT_EQ(shown[2].submenu[0].title, "Left Ear");
        for (const PopUpMenuItem& item : shown) EXPECT_FALSE(item.checked) << item.title;
    }
}

// A menu shows after its caller has returned; what asked for it may be gone by the choice.
class DeferredPopUpMenu final : public PopUpMenu {
public:
    std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>&) override { return std::nullopt; }
    void showLater(std::vector<PopUpMenuItem> items, Chosen chosen) override {
        shown.push_back(std::move(items));
        pending = std::move(chosen);
    }
    std::vector<std::vector<PopUpMenuItem>> shown;
    Chosen pending;
};

TEST(RowMenuTest, AChoiceRunsOnlyAfterTheCallerReturnedAndWhileWhatAskedIsThere) {
    struct Case {
        std::string name;
        bool askerGone;
        std::vector<std::string> reported;
    };
    const Case cases[] = {{"the asker is still there", false, {"dismiss"}}, {"the asker went", true, {}}};
    for (const Case& c : cases) {
        std::vector<std::string> reported;
        VeskInteractions interactions;
        interactions.placement = [](const Vesk&) { return VeskPlacement{std::nullopt, PanelSize::Row}; };
        interactions.dismiss = [&](const Vesk&) { reported.push_back("dismiss"); };
        DeferredPopUpMenu menu;
        auto alive = std::make_shared<int>(0);
        showRowMenu(card(Layout::Stat, "github", "GitHub"), interactions, menu, alive);
        ASSERT_EQ(menu.shown.size(), 1u) << c.name;
        EXPECT_TRUE(reported.empty()) << c.name << ": nothing runs before the menu has shown";
        if (c.askerGone) alive.reset();
        ASSERT_TRUE(menu.pending) << c.name;
        menu.pending(MenuChoice{0});
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

}  // namespace row_menu_test
}  // namespace nimbril
