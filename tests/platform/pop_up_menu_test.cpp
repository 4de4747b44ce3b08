#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/platform/menus/qt_pop_up_menu.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril {
namespace pop_up_menu_test {

PopUpMenuItem item(std::string title) { return {std::move(title)}; }

std::vector<PopUpMenuItem> sample() {
    PopUpMenuItem checked = item("Row");
    checked.checked = true;
    PopUpMenuItem disabled = item("Tile");
    disabled.enabled = false;
    PopUpMenuItem keyed = item("Hide");
    keyed.shortcut = MenuShortcut{"K", MenuShortcut::Ctrl | MenuShortcut::Alt};
    PopUpMenuItem nested = item("Keep in the Notch");
    nested.submenu = {item("Left Ear"), item("Right Ear")};
    return {PopUpMenuItem::separator(), checked, disabled, nested, keyed, PopUpMenuItem::separator()};
}

TEST(PopUpMenuTest, AChoiceNamesOnlyAnItemThatCanBeChosen) {
    const auto items = sample();
    struct Case {
        MenuChoice choice;
        const char* title;  // null: nothing
    };
    const Case cases[] = {
        {{1}, "Row"},   {{3, 0}, "Left Ear"}, {{3, 1}, "Right Ear"}, {{3}, nullptr},
        {{0}, nullptr}, {{3, 2}, nullptr},    {{9}, nullptr},        {{}, nullptr},
    };
    for (const Case& c : cases) {
        const PopUpMenuItem* found = chosenItem(items, c.choice);
        if (!c.title) {
            EXPECT_EQ(found, nullptr) << c.choice.size();
        } else {
            ASSERT_NE(found, nullptr) << c.title;
            EXPECT_EQ(found->title, c.title);
        }
    }
}

TEST(PopUpMenuTest, TheFakeKeepsWhatItShowedAndAnswersAsTold) {
    RecordingPopUpMenu menu;
    menu.answer = MenuChoice{3, 1};
    EXPECT_EQ(menu.show(sample()), (MenuChoice{3, 1}));
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(menu.shown[0], sample());
}

TEST(QtPopUpMenuTest, BuildsSeparatorsChecksSubmenusAndShortcuts) {
    QMenu menu;
    QtPopUpMenu::build(menu, sample());
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_TRUE(actions[5]->isSeparator());
    EXPECT_TRUE(actions[1]->isChecked());
    for (int i : {2, 3, 4}) EXPECT_FALSE(actions[i]->isChecked()) << i;
    EXPECT_FALSE(actions[2]->isEnabled());
    ASSERT_NE(actions[3]->menu(), nullptr);
    ASSERT_EQ(actions[3]->menu()->actions().size(), 2);
    EXPECT_EQ(actions[3]->menu()->actions()[1]->text(), QStringLiteral("Right Ear"));
    EXPECT_EQ(actions[4]->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+Alt+K"));
}

TEST(QtPopUpMenuTest, AnAmpersandInATitleShowsAsItselfAndMarksNoKey) {
    struct Case {
        const char* title;
    };
    const Case cases[] = {{"Mute Tom & Jerry"}, {"R&D Settings\u2026"}, {"&&"}, {"Ends with &"}, {"&Quit"}};
    for (const Case& c : cases) {
        PopUpMenuItem nested = item(c.title);
        nested.submenu = {item(c.title)};
        QMenu menu;
        QtPopUpMenu::build(menu, {item(c.title), nested});
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), 2) << c.title;
        // The text shown is the title with mnemonics taken out: every "&" must stay.
        EXPECT_EQ(actions[0]->iconText(), QString::fromUtf8(c.title)) << c.title;
        EXPECT_EQ(actions[1]->iconText(), QString::fromUtf8(c.title)) << c.title << " as a submenu";
        ASSERT_NE(actions[1]->menu(), nullptr);
        EXPECT_EQ(actions[1]->menu()->actions()[0]->iconText(), QString::fromUtf8(c.title)) << c.title;
        EXPECT_TRUE(QKeySequence::mnemonic(actions[0]->text()).isEmpty()) << c.title << " marks no key";
    }
}

TEST(QtPopUpMenuTest, AnEmptyListIsAnEmptyMenu) {
    QMenu menu;
    QtPopUpMenu::build(menu, {});
    EXPECT_TRUE(menu.actions().isEmpty());
}

// Acts on the open menu once the menu's own loop runs.
void whenOpen(std::function<void(QMenu&)> act) {
    QTimer::singleShot(50, [act] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        act(*open);
    });
}

TEST(QtPopUpMenuTest, ChoosingAnItemAnswersItsPlace) {
    QtPopUpMenu menu;
    menu.onTrackingChange = [](bool) {};
    whenOpen([](QMenu& open) {
        open.setActiveAction(open.actions()[1]);
        QTest::keyClick(&open, Qt::Key_Return);
    });
    EXPECT_EQ(menu.show(sample()), (MenuChoice{1}));
}

TEST(QtPopUpMenuTest, ChoosingInASubmenuAnswersThePathDown) {
    QtPopUpMenu menu;
    menu.onTrackingChange = [](bool) {};
    whenOpen([](QMenu& open) {
        open.setActiveAction(open.actions()[3]);
        QTest::keyClick(&open, Qt::Key_Right);
        whenOpen([](QMenu& sub) {
            sub.setActiveAction(sub.actions()[1]);
            QTest::keyClick(&sub, Qt::Key_Return);
        });
    });
    EXPECT_EQ(menu.show(sample()), (MenuChoice{3, 1}));
}

TEST(QtPopUpMenuTest, ClosingWithoutAChoiceAnswersNone) {
    QtPopUpMenu menu;
    menu.onTrackingChange = [](bool) {};
    whenOpen([](QMenu& open) { QTest::keyClick(&open, Qt::Key_Escape); });
    EXPECT_EQ(menu.show(sample()), std::nullopt);
}

TEST(QtPopUpMenuTest, AMenuAskedForLaterShowsOnlyAfterTheCallerReturnedAndIsTrackedAround) {
    QtPopUpMenu menu;
    menu.onTrackingChange = [](bool) {};
    std::vector<std::string> told;
    menu.onTrackingChange = [&](bool open) { told.push_back(open ? "open" : "closed"); };
    std::optional<std::optional<MenuChoice>> answered;
    whenOpen([&](QMenu& open) {
        told.push_back("shown");
        open.setActiveAction(open.actions()[1]);
        QTest::keyClick(&open, Qt::Key_Return);
    });
    menu.showLater(sample(), [&](std::optional<MenuChoice> choice) {
        told.push_back("chosen");
        answered = choice;
    });
    EXPECT_TRUE(told.empty()) << "nothing shows inside the caller";
    testing::runEvents(10, [&] { return answered.has_value(); });
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(*answered, (MenuChoice{1}));
    EXPECT_EQ(told, (std::vector<std::string>{"open", "shown", "closed", "chosen"}));
    EXPECT_FALSE(menu.isOpen());
}

TEST(QtPopUpMenuTest, AMenuAskedForWhileOneIsOpenIsAnsweredWithNone) {
    QtPopUpMenu menu;
    menu.onTrackingChange = [](bool) {};
    std::optional<std::optional<MenuChoice>> second;
    whenOpen([&](QMenu& open) {
        menu.showLater(sample(), [&](std::optional<MenuChoice> choice) { second = choice; });
        QTimer::singleShot(50, [&open] { QTest::keyClick(&open, Qt::Key_Escape); });
    });
    EXPECT_EQ(menu.show(sample()), std::nullopt);
    testing::runEvents(10, [&] { return second.has_value(); });
    ASSERT_TRUE(second.has_value()) << "answered once the first had closed";
    EXPECT_EQ(*second, std::nullopt);
}

}  // namespace pop_up_menu_test
}  // namespace nimbril

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
