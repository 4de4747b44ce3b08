#include "app/notch/notch_menu.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace notch_menu_test {

TEST(NotchMenuTest, OffersTheApplicationsCommandsInOrder) {
    std::vector<std::string> calls;
    VeskInteractions bundle;
    bundle.editLayout = [&] { calls.push_back("editLayout"); };
    bundle.openSettings = [&](const std::optional<std::string>& pane) {
        calls.push_back("settings:" + pane.value_or("default"));
    };
    bundle.hide = [&] { calls.push_back("hide"); };
    const std::vector<MenuItem> items = notchMenuItems(bundle, [&] { calls.push_back("quit"); });

    std::vector<std::string> titles;
    for (const MenuItem& item : items) titles.push_back(item.isSeparator() ? "-" : item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Edit Layout\u2026", "Settings\u2026", "Send Feedback\u2026", "-",
                                                "Hide Nimbril", "Quit Nimbril"}));
    for (const MenuItem& item : items)
        if (item.choose) item.choose();
    EXPECT_EQ(calls, (std::vector<std::string>{"editLayout", "settings:default", "settings:feedback", "hide", "quit"}));
    EXPECT_FALSE(items[3].choose);
}

TEST(NotchMenuTest, HideCarriesTheHideShortcutReadWhenTheMenuIsBuilt) {
    struct Case {
        std::optional<KeyCombo> combo;
        std::optional<std::string> shortcut;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {KeyCombo{11, KeyCombo::kCommand | KeyCombo::kShift | KeyCombo::kOption}, "Ctrl+Alt+Shift+B"},
        {KeyCombo{11, KeyCombo::kCommand | KeyCombo::kControl}, "Ctrl+Meta+B"},
        {KeyCombo{49, KeyCombo::kCommand}, std::nullopt},  // the space bar has no one-character name
        // Keys named by one symbol, by Qt's names for them: Ctrl+←, Alt+⌦, Super+⏎.
        {KeyCombo{123, KeyCombo::kCommand}, "Ctrl+Left"},
        {KeyCombo{117, KeyCombo::kOption}, "Alt+Del"},
        {KeyCombo{36, KeyCombo::kControl}, "Meta+Return"},
    };
    for (const Case& c : cases) {
        VeskInteractions bundle;
        bundle.hideShortcut = [&] { return c.combo; };
        const std::vector<MenuItem> items = notchMenuItems(bundle, [] {});
        EXPECT_EQ(items[4].shortcut, c.shortcut);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (i != 4) {
                EXPECT_FALSE(items[i].shortcut) << items[i].title;
            }
    }
}

TEST(NotchMenuTest, ItemsKeepTheBundleTheyWereBuiltWith) {
    int hides = 0;
    std::vector<MenuItem> items;
    {
        VeskInteractions bundle;
        bundle.hide = [&] { ++hides; };
        items = notchMenuItems(bundle, [] {});
    }
    items[4].choose();
    EXPECT_EQ(hides, 1);
}

}  // namespace notch_menu_test
}  // namespace nimbril
