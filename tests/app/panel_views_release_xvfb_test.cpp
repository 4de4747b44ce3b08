// The open panel's views in the running application on the tests' X server: once the panel has
// stayed closed a while the notch lets go of them, and the pointer coming near again makes them
// anew, so the panel opens and draws as it did the first time.

#include "app/notch/notch_view_model.h"
#include "app/notch/panel_views_retention.h"
#include "app/notch/qt_notch_sites.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace panel_views_release_xvfb_test {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGreen = 0x00FF00;
// Inside the open panel, below the closed notch.
constexpr PixelPoint kInOpenPanel{400, 100};

class PanelViewsReleaseTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        // A window below the notch, so that the desktop shows where the panel does not.
        const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
        client->map(below);
        client->sync();
        ASSERT_TRUE(client->xdotool("mousemove 640 500"));
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        runEvents(0.5);
    }

    QQuickItem* notchView() { return site().panel().view()->findChild<QQuickItem*>(QStringLiteral("notchView")); }
    // What the notch's view holds of the open panel's content: the component it makes it from.
    QObject* panelComponent() {
        QQuickItem* notch = notchView();
        if (!notch) return nullptr;
        const QVariant held =
            QQmlExpression(qmlContext(notch), notch, QStringLiteral("loadedContents.expanded || null")).evaluate();
        return held.value<QObject*>();
    }
    // A relative move, as a device makes: the application is told of it.
    bool hoverOpen() {
        if (!client->xdotool("mousemove_relative -- 0 -494")) return false;
        return eventually([&] { return site().viewModel().isExpanded() && client->pixel(kInOpenPanel) == kBlack; });
    }
    bool moveAway() {
        if (!client->xdotool("mousemove_relative -- 0 494")) return false;
        return eventually([&] { return !site().viewModel().isExpanded() && client->pixel(kInOpenPanel) == kGreen; });
    }
    static void settle(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        eventually([&] { return timer.elapsed() >= milliseconds; });
    }
    // An item's type as its file names it: the engine numbers the types it makes from a file anew
    // each time it makes them ("PanelHeader_QMLTYPE_12").
    static std::string typeName(const QQuickItem& item) {
        const std::string name = item.metaObject()->className();
        return name.substr(0, name.find("_QML"));
    }
    // Every shown item of the open panel's content with its place in the window, in tree order.
    std::vector<std::string> drawnItems() {
        std::vector<std::string> items;
        QQuickItem* layer = site().panel().view()->findChild<QQuickItem*>(QStringLiteral("notchContent"));
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible() || item->opacity() <= 0) return;
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            items.push_back(typeName(*item) + " " + item->objectName().toStdString() + " " + std::to_string(r.x()) +
                            "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                            std::to_string(r.height()));
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        if (layer) walk(layer);
        return items;
    }
    std::vector<std::uint32_t> drawnPanel() {
        const Rect frame = site().panel().frame();
        return client->pixels(PixelRect{int(frame.x), int(frame.y), int(frame.width), int(frame.height)});
    }
};

TEST_F(PanelViewsReleaseTest, AfterAWhileClosedThePanelsViewsGoAndComeBackTheSameOnTheNextApproach) {
    NotchViewModel& model = site().viewModel();
    ASSERT_TRUE(hoverOpen());
    settle(1500);
    const std::vector<std::string> firstItems = drawnItems();
    const std::vector<std::uint32_t> firstPixels = drawnPanel();
    ASSERT_FALSE(firstItems.empty());
    const QPointer<QObject> firstComponent = panelComponent();
    ASSERT_FALSE(firstComponent.isNull());

    ASSERT_TRUE(moveAway());
    EXPECT_TRUE(model.panelViews().isReleasePending());
    settle(2000);
    EXPECT_EQ(panelComponent(), firstComponent.data()) << "kept for a panel opened again soon";

    // Past the retention's time the notch lets go of the component, and the engine of what it made.
    EXPECT_TRUE(runEvents(PanelViewsRetention::kClosedSeconds + 10, [&] { return firstComponent.isNull(); }))
        << "the component is gone";
    EXPECT_FALSE(model.panelViews().isReleasePending());
    EXPECT_EQ(panelComponent(), nullptr);

    // The pointer comes near: the panel is made ready again and opens as it did.
    ASSERT_TRUE(hoverOpen());
    EXPECT_NE(panelComponent(), nullptr);
    settle(1500);
    EXPECT_EQ(drawnItems(), firstItems);
    EXPECT_TRUE(drawnPanel() == firstPixels) << "the panel draws as it did the first time";
    ASSERT_TRUE(moveAway());
}

}  // namespace panel_views_release_xvfb_test
}  // namespace nimbril::testing
