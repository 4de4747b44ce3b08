// What held the open notch lets go, in the running application, the pointer moved as a person's
// mouse moves (relative moves the application hears from the device): the search field gives the
// keyboard back on Escape, the notch's menu closes on Escape. The pointer went far from the notch
// meanwhile: the notch closes after its delay. The pointer came back onto the panel: it stays
// open, and closes once the pointer leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "tests/app/running_app_fixture.h"

namespace nimbril::testing {
namespace notch_holds_xvfb_test {

// How long a notch that must stay open is watched: four times its closing delay.
constexpr double kWatched = 1.0;

class NotchHoldsTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
    }
    void startApp() {
        // The pointer starts away from the notch.
        ASSERT_TRUE(client->xdotool("mousemove 640 700"));
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
    }

    NotchViewModel& model() { return site().viewModel(); }
    bool expanded() { return model().isExpanded(); }
    NotchWindowController& controller() { return site().controller(); }
    // The notch's outline on the screen as the hover logic reads it.
    Rect outline() { return site().model().screenRect(site().model().presentation()); }

    // Moves the pointer by (dx, dy) from where it is, and lets the application hear it.
    void moveBy(int dx, int dy) {
        const QPoint was = QCursor::pos();
        ASSERT_TRUE(client->xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy)));
        ASSERT_TRUE(eventually([&] { return QCursor::pos() == was + QPoint(dx, dy); }));
        runEvents(0.1);
    }
    void moveTo(QPoint at) {
        const QPoint by = at - QCursor::pos();
        ASSERT_NO_FATAL_FAILURE(moveBy(by.x(), by.y()));
    }
    // Onto the middle of the notch's outline as it is now.
    void moveOntoTheNotch() {
        const Rect r = outline();
        ASSERT_NO_FATAL_FAILURE(moveTo(QPoint(int(r.midX()), int(r.y + std::min(r.height / 2, 100.0)))));
    }
    // Down to the left, past where the pointer matters to the notch at all, through the middle
    // of the screen's left side.
    void moveFarAway() {
        ASSERT_NO_FATAL_FAILURE(moveTo(QPoint(300, 530)));
        const Rect reach = controller().pointerReach();
        const QPoint far(std::max(2, int(reach.x) - 40), std::min(797, int(reach.bottom()) + 40));
        ASSERT_FALSE(reach.contains(Point{double(far.x()), double(far.y())}))
            << "the screen has room beside the notch's reach " << reach.x << "," << reach.y << " " << reach.width << "x"
            << reach.height;
        ASSERT_NO_FATAL_FAILURE(moveTo(far));
    }
    void openByPointing() {
        ASSERT_NO_FATAL_FAILURE(moveOntoTheNotch());
        ASSERT_TRUE(eventually([&] { return expanded(); })) << "the notch opens under the pointer";
        // The panel grows to its size before anything in it is aimed at.
        runEvents(1.0);
    }
    // The open notch stays open while watched, then closes once the pointer leaves it.
    void expectOpenUntilThePointerLeaves(const std::string& what) {
        for (double watched = 0; watched < kWatched; watched += 0.1) {
            runEvents(0.1);
            ASSERT_TRUE(expanded()) << what << ": closed under the pointer after " << watched << " s";
        }
        ASSERT_NO_FATAL_FAILURE(moveFarAway());
        EXPECT_TRUE(eventually([&] { return !expanded(); })) << what << ": the pointer left";
    }
    // Until the notch has closed with the pointer away, where it stays closed.
    void expectClosedWithThePointerAway(const std::string& what) {
        EXPECT_TRUE(eventually([&] { return !expanded(); }))
            << what << ": the pointer at " << QCursor::pos().x() << "," << QCursor::pos().y();
        runEvents(kWatched);
        EXPECT_FALSE(expanded()) << what;
    }

    // Opens the search by clicking it in the header, types into it and goes down its list,
    // then `moving` moves the pointer; Escape gives the keyboard back.
    void searchThenEscape(const std::function<void()>& moving) {
        ASSERT_NO_FATAL_FAILURE(openByPointing());
        QQuickItem* pill = settledItem([&]() -> QQuickItem* {
            const auto found = shown(QStringLiteral("searchPill"));
            return found.empty() ? nullptr : found.front();
        });
        ASSERT_NE(pill, nullptr);
        ASSERT_TRUE(moveOnto(pill, true));
        ASSERT_TRUE(eventually([&] { return controller().needsKeyboard() && site().panel().isKey(); }))
            << "the search field takes the keyboard";
        ASSERT_TRUE(client->xdotool("type b"));
        ASSERT_TRUE(client->xdotool("key Down"));
        ASSERT_TRUE(client->xdotool("type 'uild 7'"));
        ASSERT_TRUE(eventually([&] { return model().searchQuery() == QStringLiteral("build 7"); }))
            << model().searchQuery().toStdString();
        moving();
        ASSERT_TRUE(expanded()) << "the field held the notch open";
        ASSERT_TRUE(client->xdotool("key Escape"));
        ASSERT_TRUE(eventually([&] { return !controller().needsKeyboard(); })) << "Escape gave the keyboard back";
    }

    // Right-clicks the open panel for the notch's menu; inside it `moving` moves the pointer,
    // and Escape closes the menu.
    void menuThenEscape(const std::function<void()>& moving) {
        ASSERT_NO_FATAL_FAILURE(openByPointing());
        bool held = false;
        bool seen = false;
        QTimer inMenu;
        inMenu.setInterval(20);
        // The menu runs its own loop: the pointer moves and Escape is pressed from inside it.
        QObject::connect(&inMenu, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return;
            inMenu.stop();
            seen = true;
            moving();
            runEvents(0.5);
            held = controller().isMenuOpen() && expanded();
            client->xdotool("key Escape");
        });
        inMenu.start();
        ASSERT_TRUE(client->xdotool("click 3"));
        ASSERT_TRUE(eventually([&] { return seen && !inMenu.isActive() && !QApplication::activePopupWidget(); }));
        ASSERT_TRUE(held) << "the menu held the notch open";
        ASSERT_TRUE(eventually([&] { return !controller().isMenuOpen(); }));
    }

    // One hold, ended twice: first with the pointer back on the panel, where the notch stays
    // open until the pointer leaves; then with the pointer far away, where the notch closes.
    void expectTheNotchFollowsThePointerAfter(const std::function<void(const std::function<void()>&)>& hold,
                                              const std::string& what) {
        ASSERT_NO_FATAL_FAILURE(startApp());
        ASSERT_NO_FATAL_FAILURE(hold([&] {
            moveFarAway();
            moveOntoTheNotch();
        }));
        ASSERT_NO_FATAL_FAILURE(expectOpenUntilThePointerLeaves(what + " with the pointer on the panel"));
        const std::string name =
            std::string("NotchHoldsTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_NO_FATAL_FAILURE(hold([&] {
            moveFarAway();
            snapshot(name + ".held");
        }));
        expectClosedWithThePointerAway(what + " with the pointer away");
        snapshot(name + ".closed");
    }
};

TEST_F(NotchHoldsTest, TheSearchFieldGivingTheKeyboardBackClosesTheNotchUnlessThePointerIsOnIt) {
    expectTheNotchFollowsThePointerAfter([&](const auto& moving) { searchThenEscape(moving); }, "Escape");
}

TEST_F(NotchHoldsTest, TheMenuClosingClosesTheNotchUnlessThePointerIsOnIt) {
    expectTheNotchFollowsThePointerAfter([&](const auto& moving) { menuThenEscape(moving); }, "the menu closed");
}

}  // namespace notch_holds_xvfb_test
}  // namespace nimbril::testing
