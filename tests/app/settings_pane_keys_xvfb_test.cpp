// The settings window's panes by the keys of a tabbed window, in the running application on the
// tests' X server: Ctrl+Tab and Ctrl+PageDown go on to the next pane, with Shift or PageUp back,
// from any control, except where a control or a sheet has the keys.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app/app_root.h"
#include "app/shell/url_commands.h"
#include "app/system/app_settings.h"
#include "app/system/app_settings_object.h"
#include "tests/app/running_app_fixture.h"
#include "tests/app/settings_window_test.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace settings_pane_keys_xvfb_test {

class SettingsPaneKeysTest : public SettingsWindowTest<RunningAppTest> {
protected:
    // The first shown item of the window that is of Qt's class or our QML type `typeOrName`, or
    // has that objectName.
    static QQuickItem* firstShown(QQuickWindow* window, const char* typeOrName) {
        std::vector<QQuickItem*> stack{window->contentItem()};
        while (!stack.empty()) {
            QQuickItem* item = stack.back();
            stack.pop_back();
            if (!item->isVisible()) continue;
            const bool ofOurType =
                QLatin1String(item->metaObject()->className()).startsWith(QString::fromLatin1(typeOrName) + QLatin1String("_QML"));
            if (item->inherits(typeOrName) || ofOurType || item->objectName() == QLatin1String(typeOrName)) return item;
            const auto children = item->childItems();
            for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
        }
        return nullptr;
    }
    static QQuickItem* sidebar(QQuickWindow* window) { return window->findChild<QQuickItem*>("settingsSidebar"); }
    static int shownPane(QQuickWindow* window) { return sidebar(window)->property("currentIndex").toInt(); }
    // Gives the keys to `item` and waits until it has them.
    static void focus(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(eventually([&] { return item->hasActiveFocus(); }));
    }
    bool press(const std::string& keys) {
        if (!client->xdotool("key " + keys)) return false;
        runEvents(0.5);
        return true;
    }
};

// From a control of any kind, each key goes one pane on or back, round from the last pane to the
// first and back; the sidebar shows the pane and has the keys after it.
TEST_F(SettingsPaneKeysTest, CtrlTabAndCtrlPageKeysGoRoundThePanesFromAnyControl) {
    struct Case {
        const char* link;
        // Of Qt's class, of our QML type or by objectName; the sidebar when empty.
        const char* from;
        const char* keys;
        int pane;
    };
    const Case cases[] = {
        {"general", "QQuickComboBox", "ctrl+Tab", 1},
        {"general", "QQuickSlider", "ctrl+Next", 1},
        {"general", "SettingsSwitch", "ctrl+shift+Tab", 5},
        {"general", "", "ctrl+Prior", 5},
        {"general", "SegmentButton", "ctrl+Next", 1},
        {"agents", "", "ctrl+shift+Tab", 1},
        {"webhooks", "", "ctrl+Prior", 2},
        {"feedback", "feedbackBody", "ctrl+Tab", 5},
        {"feedback", "QQuickTextField", "ctrl+Prior", 3},
        {"about", "", "ctrl+Tab", 0},
        {"about", "", "ctrl+Next", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " " + (*c.from ? c.from : "sidebar") + " " + c.keys);
        QQuickWindow* window = openSettings(c.link);
        ASSERT_NE(window, nullptr);
        QQuickItem* from = *c.from ? firstShown(window, c.from) : sidebar(window);
        ASSERT_NO_FATAL_FAILURE(focus(from));
        ASSERT_TRUE(press(c.keys));
        EXPECT_TRUE(eventually([&] { return shownPane(window) == c.pane; })) << "on pane " << shownPane(window);
        EXPECT_TRUE(sidebar(window)->hasActiveFocus());
    }
    // The keys go on from the sidebar, twice round every pane.
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    for (int step = 1; step <= 12; ++step) {
        ASSERT_TRUE(press("ctrl+Tab"));
        EXPECT_TRUE(eventually([&] { return shownPane(window) == step % 6; })) << "after " << step;
    }
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(press("ctrl+shift+Tab"));
        EXPECT_TRUE(eventually([&] { return shownPane(window) == (6 - step) % 6; })) << "back " << step;
    }
    snapshot("settings-sidebar-after-pane-keys");
}

// A shortcut recorder takes any combination while it records, Ctrl+Tab and Ctrl+PageDown among
// them; once it has one, the same keys go on to the next pane again.
TEST_F(SettingsPaneKeysTest, AShortcutRecorderWhileRecordingKeepsThePaneKeys) {
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    QQuickItem* recorder = firstShown(window, "quickAddShortcutButton");
    ASSERT_NO_FATAL_FAILURE(focus(recorder));
    struct Case {
        const char* keys;
        std::uint32_t keyCode;
    };
    // The keys' codes as the recorder stores them: Tab and Page Down.
    const Case cases[] = {{"ctrl+Tab", 48}, {"ctrl+Next", 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(press("space"));
        ASSERT_TRUE(eventually([&] { return recorder->property("text").toString() == "Press a shortcut…"; }));
        ASSERT_TRUE(press(c.keys));
        EXPECT_TRUE(eventually([&] {
            const auto& combo = root->settings().settings().quickAddHotKey();
            return combo && combo->keyCode == c.keyCode;
        })) << "not recorded";
        EXPECT_EQ(shownPane(window), 0);
        EXPECT_TRUE(recorder->hasActiveFocus());
    }
    // Recorded, the recorder lets the keys by.
    ASSERT_TRUE(press("ctrl+Tab"));
    EXPECT_TRUE(eventually([&] { return shownPane(window) == 1; })) << "on pane " << shownPane(window);
}

// What is open over the pane holds the keys: a combo box's list, and a sheet over the Vesks pane,
// which stays with its pane.
TEST_F(SettingsPaneKeysTest, AnOpenListOrSheetHoldsThePaneKeys) {
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    QQuickItem* combo = firstShown(window, "QQuickComboBox");
    ASSERT_NO_FATAL_FAILURE(focus(combo));
    QObject* list = combo->property("popup").value<QObject*>();
    ASSERT_TRUE(press("space"));
    ASSERT_TRUE(eventually([&] { return list->property("opened").toBool(); }));
    ASSERT_TRUE(press("ctrl+Tab"));
    // The list had the keys: the next one moves its highlight.
    ASSERT_TRUE(press("Down"));
    EXPECT_TRUE(eventually([&] { return combo->property("highlightedIndex").toInt() == 1; }));
    EXPECT_EQ(shownPane(window), 0);
    EXPECT_TRUE(list->property("opened").toBool());
    snapshot("settings-open-list-holds-pane-keys");
    ASSERT_TRUE(press("Escape"));
    ASSERT_TRUE(eventually([&] { return !list->property("visible").toBool(); }));
    // Closed, the list holds nothing.
    ASSERT_TRUE(press("ctrl+Tab"));
    EXPECT_TRUE(eventually([&] { return shownPane(window) == 1; })) << "on pane " << shownPane(window);

    QQuickItem* browse = firstShown(window, "browseButton");
    ASSERT_NO_FATAL_FAILURE(focus(browse));
    ASSERT_TRUE(press("space"));
    QObject* sheet = window->findChild<QObject*>("browserPopup");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(eventually([&] { return sheet->property("opened").toBool(); }));
    for (const char* keys : {"ctrl+Tab", "ctrl+Next", "ctrl+shift+Tab", "ctrl+Prior"}) ASSERT_TRUE(press(keys));
    // The sheet had the keys: the next one closes it, over the same pane.
    ASSERT_TRUE(press("Escape"));
    EXPECT_TRUE(eventually([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(shownPane(window), 1);
}

}  // namespace settings_pane_keys_xvfb_test
}  // namespace nimbril::testing
