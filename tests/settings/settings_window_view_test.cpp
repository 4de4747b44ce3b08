#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

#include "app/model/working_hours.h"
#include "app/platform/accessibility/color_scheme_setting.h"
#include "app/settings/qt/quick_settings_windows.h"
#include "app/system/app_settings_object.h"
#include "tests/settings/settings_window_fixture.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace settings_window_view_test {

// The Qt Quick settings window over real settings in memory.
class SettingsWindowViewTest : public ::testing::Test {
protected:
    // A closed window's engine goes at the next turn of the event loop.
    void TearDown() override {
        handle.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<SettingsWindowHandle> open() { return windows.make(shared.contents(selection)); }
    static QQuickWindow* shownWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }

    testing::SettingsWindowFixture shared;
    AppSettingsObject& settings = shared.settings;
    SettingsSelection selection;
    FakeColorSchemeSetting scheme;
    QuickSettingsWindows windows{&scheme};
    int& closings = shared.closings;
    std::unique_ptr<SettingsWindowHandle> handle;
};

TEST_F(SettingsWindowViewTest, OpensAtItsSizeOnTheSelectedPane) {
    selection.setPane(SettingsPane::agents);
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(940, 880));
    EXPECT_EQ(window->minimumSize(), QSize(860, 840));
    auto* sidebar = window->findChild<QQuickItem*>("settingsSidebar");
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->property("currentIndex").toInt(), 2);
    selection.setPane(SettingsPane::general);
    EXPECT_EQ(sidebar->property("currentIndex").toInt(), 0);
}

TEST_F(SettingsWindowViewTest, TheHoverDelayRowShowsOnlyForHover) {
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    auto* row = window->findChild<QQuickItem*>("hoverDelayRow");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    settings.setExpandTrigger("click");
    EXPECT_FALSE(row->isVisible());
    settings.setExpandTrigger("hover");
    EXPECT_TRUE(row->isVisible());
}

// The texts of every item the window shows.
void collectShownTexts(QQuickItem* item, std::vector<QString>& texts) {
    if (!item->isVisible()) return;
    const QVariant text = item->property("text");
    if (text.isValid()) texts.push_back(text.toString());
    for (QQuickItem* child : item->childItems()) collectShownTexts(child, texts);
}

// Linux has no pointer haptics: the General pane offers no switch for them, beside the behaviour
// switches it keeps, and the stored value stays as it was.
TEST_F(SettingsWindowViewTest, TheGeneralPaneOffersNoHapticFeedback) {
    settings.setHapticsEnabled(false);
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    std::vector<QString> texts;
    collectShownTexts(window->contentItem(), texts);
    const auto shows = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shows("Peek when something changes"));
    EXPECT_TRUE(shows("Hide from screen recordings and sharing"));
    EXPECT_FALSE(shows("Haptic feedback"));
    handle.reset();
    EXPECT_EQ(shared.defaults.boolValue(AppSettings::kHapticsKey), false);
}

// Presses a key on an item as the window would deliver it.
void press(QQuickItem* item, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(item, &event);
}

TEST_F(SettingsWindowViewTest, TheShortcutRecorderWritesTheSettingAndClears) {
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QQuickItem*>("quickAddShortcutButton");
    auto* clear = window->findChild<QQuickItem*>("quickAddShortcutClear");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(button->property("text").toString(), "Click to record");
    EXPECT_FALSE(clear->isVisible());

    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(button->property("text").toString(), "Press a shortcut…");
    press(button, Qt::Key_K);  // no modifier: still recording
    EXPECT_EQ(button->property("text").toString(), "Press a shortcut…");
    EXPECT_EQ(settings.settings().quickAddHotKey(), std::nullopt);
    EXPECT_FALSE(clear->isVisible());
    press(button, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(settings.settings().quickAddHotKey(), (KeyCombo{40, KeyCombo::kCommand}));
    EXPECT_EQ(button->property("text").toString(), "Ctrl+K");
    EXPECT_TRUE(clear->isVisible());

    QMetaObject::invokeMethod(button, "clicked");
    press(button, Qt::Key_Escape);  // gives up, the combination stays
    EXPECT_EQ(settings.settings().quickAddHotKey(), (KeyCombo{40, KeyCombo::kCommand}));
    EXPECT_EQ(button->property("text").toString(), "Ctrl+K");

    QMetaObject::invokeMethod(clear, "clicked");
    EXPECT_EQ(settings.settings().quickAddHotKey(), std::nullopt);
    EXPECT_EQ(button->property("text").toString(), "Click to record");
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(SettingsWindowViewTest, TheShortcutRowsShowTheStoredCombinations) {
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    auto* toggle = window->findChild<QQuickItem*>("toggleShortcutButton");
    auto* hide = window->findChild<QQuickItem*>("hideShortcutButton");
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(toggle->property("text").toString(), "Super+Ctrl+B");
    EXPECT_EQ(hide->property("text").toString(), "Alt+Shift+Ctrl+B");
    settings.setToggleHotKey(std::nullopt);
    EXPECT_EQ(toggle->property("text").toString(), "Click to record");
}

// The fill of a sidebar row's background. (Grabbing the window's pixels is left to the render
// test, which runs in its own process: Qt keeps a grabbed frame's textures past the window.)
QColor rowFill(QQuickItem* row) {
    auto* background = row->property("background").value<QQuickItem*>();
    return background ? background->property("color").value<QColor>() : QColor();
}

TEST_F(SettingsWindowViewTest, TheSelectedRowIsAccentColouredInEitherAppearance) {
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    auto* sidebar = window->findChild<QQuickItem*>("settingsSidebar");
    ASSERT_NE(sidebar, nullptr);
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(sidebar, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowFill(row), QColor(0x00, 0x7a, 0xff));
    EXPECT_EQ(window->color(), QColor(0xef, 0xef, 0xef));

    scheme.set(true);
    EXPECT_EQ(rowFill(row), QColor(0x0a, 0x84, 0xff));
    EXPECT_EQ(window->color(), QColor(0x24, 0x24, 0x26));

    scheme.set(false);
    EXPECT_EQ(rowFill(row), QColor(0x00, 0x7a, 0xff));
}

// The working-hours pickers on the day Berlin's clocks skip from 02:00 to 03:00: a start at 02:30,
// a time that day does not have, still reads 02:30 and steps by the minute; the window it keeps
// opens that day when the clocks resume, 03:00 summer time, in the zone's real rules.
TEST_F(SettingsWindowViewTest, TheWorkingHoursPickersKeepWallClockTimesOnTheDayTheClocksSkip) {
    testing::PinnedLocale berlin("en_US", "Europe/Berlin");
    ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Europe/Berlin");
    // 2026-03-29: 00:59:59 UTC is 01:59:59 winter time, the next second 03:00:00 summer time.
    const double lastWinterSecond = 1'774'745'999;
    ASSERT_EQ(testing::wallClock("Europe/Berlin", 2026, 3, 29, 1, 59, 59), lastWinterSecond);
    ASSERT_EQ(testing::wallClock("Europe/Berlin", 2026, 3, 29, 3, 0), lastWinterSecond + 1);
    settings.setWorkingHours({true, 150, 1080, false});
    handle = open();
    ASSERT_TRUE(handle);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    auto* from = window->findChild<QQuickItem*>("workingHoursFrom");
    ASSERT_NE(from, nullptr);
    auto* hours = from->findChild<QQuickItem*>("hours");
    auto* minutes = from->findChild<QQuickItem*>("minutes");
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(hours->property("displayText").toString(), "02");
    EXPECT_EQ(minutes->property("displayText").toString(), "30");

    press(minutes, Qt::Key_Up);
    EXPECT_EQ(settings.settings().workingHours().start, 151);
    EXPECT_EQ(minutes->property("displayText").toString(), "31");
    press(hours, Qt::Key_Up);
    EXPECT_EQ(settings.settings().workingHours().start, 211);
    press(hours, Qt::Key_Down);
    EXPECT_EQ(settings.settings().workingHours().start, 151);
    EXPECT_EQ(hours->property("displayText").toString(), "02");

    // The kept window in the store's own calendar, the system's zone.
    const WorkingHours kept = settings.settings().workingHours();
    const std::unique_ptr<icu::Calendar> calendar = makeCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(kept.allows(lastWinterSecond, *calendar));
    EXPECT_TRUE(kept.allows(lastWinterSecond + 1, *calendar));
    EXPECT_DOUBLE_EQ(kept.nextAllowed(lastWinterSecond, *calendar), lastWinterSecond + 1);
}

TEST_F(SettingsWindowViewTest, ClosingIsReportedOnce) {
    handle = open();
    ASSERT_TRUE(handle);
    handle->close();
    // Told from the event loop, not from inside the window's own hiding.
    EXPECT_EQ(closings, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(closings, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(closings, 1);
    handle.reset();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(shownWindow(), nullptr);
}

}  // namespace settings_window_view_test
}  // namespace nimbril
