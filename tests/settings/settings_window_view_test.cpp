#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/settings/qt/quick_settings_windows.h"
#include "app/system/app_settings_object.h"

namespace nimbril {
namespace {

// The Qt Quick settings window over real settings in memory.
class SettingsWindowViewTest : public ::testing::Test {
protected:
    // A closed window's engine goes at the next turn of the event loop.
    void TearDown() override {
        handle.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<SettingsWindowHandle> open() {
        return windows.make({selection, &settings, nullptr, [this] { ++previews; }, [] {}, [this] { ++closings; }});
    }
    static QQuickWindow* shownWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }

    MemoryDefaultsStore defaults;
    AppSettingsObject settings{defaults};
    SettingsSelection selection;
    QuickSettingsWindows windows;
    int previews = 0;
    int closings = 0;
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

TEST_F(SettingsWindowViewTest, ClosingIsReportedOnce) {
    handle = open();
    ASSERT_TRUE(handle);
    handle->close();
    EXPECT_EQ(closings, 1);
    handle.reset();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(shownWindow(), nullptr);
}

}  // namespace
}  // namespace nimbril
