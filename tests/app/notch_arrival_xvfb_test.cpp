// The notch as the pointer and the cards arrive, in the running application on the tests' X
// server: a peek's content is laid out at its place from its first frame as it grows in, after a
// full-screen window the closed notch takes a warped pointer again, and a right click on arrival
// shows the notch's menu without the notch opening behind it. As the notch closes, nothing of the
// open panel stays on the screen.

#include "app/model/list_content.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/qt_notch_sites.h"
#include "app/system/app_settings_object.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QApplication>
#include <QMenu>
#include <QQuickItem>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace notch_arrival_xvfb_test {

constexpr std::uint32_t kBlue = 0x0000FF;

class NotchArrivalTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_TRUE(client->xdotool("mousemove 640 500"));
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        runEvents(0.5);
    }
};

// Where the peek's headline and buttons were drawn in one frame, in the window.
struct PeekFrame {
    bool content = false;
    double opacity = 0;
    double scale = 1;
    std::optional<QRectF> headline;
    std::optional<QRectF> buttons;
};

// The shown item of that name below `item`.
QQuickItem* named(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

// Where `item` is laid out in the scene, leaving out the scale `content` grows in at.
std::optional<QRectF> laidOutRect(QQuickItem* content, QQuickItem* item) {
    if (!item || item->width() <= 0 || !content->parentItem()) return std::nullopt;
    const QPointF inContent = item->mapToItem(content, QPointF(0, 0));
    return QRectF(content->parentItem()->mapToScene(content->position() + inContent), item->size());
}

bool samePlace(const std::optional<QRectF>& a, const std::optional<QRectF>& b) {
    if (!a || !b) return false;
    return std::abs(a->left() - b->left()) < 0.5 && std::abs(a->top() - b->top()) < 0.5 &&
           std::abs(a->width() - b->width()) < 0.5;
}

std::string text(const std::optional<QRectF>& r) {
    if (!r) return "none";
    return std::to_string(r->x()) + "," + std::to_string(r->y()) + " " + std::to_string(r->width());
}

TEST_F(NotchArrivalTest, APeeksHeadlineAndButtonsAreAtTheirPlaceInEveryFrameFromTheFirst) {
    NotchPanel& panel = site().panel();
    std::vector<PeekFrame> frames;
    const auto sample = [&] {
        PeekFrame frame;
        QQuickItem* content = named(panel.view(), QStringLiteral("peekContent"));
        frame.content = content != nullptr;
        if (content) {
            frame.opacity = content->opacity();
            frame.scale = content->scale();
            frame.headline = laidOutRect(content, named(content, QStringLiteral("peekHeadline")));
            frame.buttons = laidOutRect(content, named(content, QStringLiteral("peekButtons")));
        }
        frames.push_back(frame);
    };
    // What each frame showed, read as it was swapped onto the screen.
    const auto connection = QObject::connect(&panel, &QQuickWindow::frameSwapped, &panel, sample);

    VeskPayload payload;
    payload.id = "dev.agent/session";
    payload.seq = 1;
    payload.state = VeskState::Attention;
    payload.title = "Ready to deploy the change?";
    payload.subtitle = "Agent · checkout service";
    payload.content = ListContent{};
    payload.actions = {VeskAction::button("approve", "Approve", VeskAction::Role::Primary),
                       VeskAction::button("deny", "Deny")};
    root->store().receive(VeskUpdate{payload}, VeskSource{"dev.agent", "Agent", {}, {}});
    ASSERT_TRUE(eventually([&] { return site().viewModel().presentationName() == QStringLiteral("peek"); }));
    // The shape's motion and the content's fade come to rest.
    runEvents(2.0);
    QObject::disconnect(connection);
    snapshot("peek-arrived");
    ASSERT_FALSE(frames.empty());
    ASSERT_TRUE(frames.back().content);
    const PeekFrame settled = frames.back();
    ASSERT_TRUE(settled.headline && settled.buttons) << "the peek shows its headline and its buttons";
    EXPECT_GE(settled.opacity, 1.0);
    EXPECT_DOUBLE_EQ(settled.scale, 1.0);
    // The two buttons lie at the end of the row, right of the headline.
    EXPECT_GT(settled.buttons->left(), settled.headline->left());

    const auto first = std::find_if(frames.begin(), frames.end(), [](const PeekFrame& f) { return f.content; });
    ASSERT_NE(first, frames.end());
    EXPECT_LT(first->scale, 0.97) << "the peek grows to its size as it comes";
    std::size_t drawn = 0;
    for (auto frame = first; frame != frames.end(); ++frame) {
        const auto index = frame - frames.begin();
        ASSERT_TRUE(frame->content) << "frame " << index << ": the content went";
        EXPECT_TRUE(samePlace(frame->headline, settled.headline))
            << "frame " << index << ": the headline at " << text(frame->headline) << ", settled at "
            << text(settled.headline);
        EXPECT_TRUE(samePlace(frame->buttons, settled.buttons))
            << "frame " << index << ": the buttons at " << text(frame->buttons) << ", settled at "
            << text(settled.buttons);
        ++drawn;
    }
    EXPECT_GE(drawn, 3u) << "the arrival was drawn in frames";
}

TEST_F(NotchArrivalTest, AfterAFullScreenWindowTheClosedNotchTakesAWarpedPointerAgain) {
    auto& model = site().viewModel();
    const auto rootWindow = client->connection().root();
    const auto film = client->makeWindow({0, 0, 1280, 800}, kBlue);
    client->setFullScreen(film);
    client->map(film);
    client->setProperty(rootWindow, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {film});
    ASSERT_TRUE(eventually([&] { return model.isOverFullscreenApp(); }));
    // The person's pointer goes up to the tucked notch and back down, as a device moves it.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -497"));
    runEvents(0.3);
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 497"));
    // A loaded machine may take longer than a moment to hear the pointer come down.
    EXPECT_TRUE(eventually([&] { return site().panel().ignoresMouseEvents(); })) << "a tucked notch takes nothing";

    client->unmap(film);
    client->setProperty(rootWindow, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_NONE});
    ASSERT_TRUE(eventually([&] { return !model.isOverFullscreenApp(); }));
    EXPECT_TRUE(eventually([&] { return !site().panel().ignoresMouseEvents(); }))
        << "the closed notch takes the pointer again";
    // Warped onto the notch, with no device reporting the move, the pointer opens it.
    ASSERT_TRUE(client->xdotool("mousemove 640 6"));
    EXPECT_TRUE(eventually([&] { return model.isExpanded(); }));
}

// Without a compositor a part of the window that shows and that nothing draws is black. As the
// notch closes, after the pointer left it and after a drag out of it, the window shows only where
// the shrinking shape is drawn in each frame: the desktop is back where the panel no longer lies.
TEST_F(NotchArrivalTest, ClosingLeavesNothingOfTheOpenPanelOnTheScreen) {
    auto& model = site().viewModel();
    NotchPanel& panel = site().panel();
    const auto desktop = client->makeWindow({0, 0, 1280, 800}, kBlue);
    client->map(desktop);
    client->sync();
    QQuickItem* view = panel.view()->findChild<QQuickItem*>(QStringLiteral("notchView"));
    ASSERT_NE(view, nullptr);
    // Where the shape is drawn now, on the screen.
    const auto drawn = [&] {
        const Rect frame = panel.frame();
        return view->property("drawnRect").toRectF().translated(frame.x, frame.y);
    };
    const auto rests = [&] {
        const Rect aimed = site().model().screenRect(site().model().presentation());
        return drawn() == QRectF(aimed.x, aimed.y, aimed.width, aimed.height);
    };
    for (const bool dragOut : {false, true}) {
        SCOPED_TRACE(dragOut ? "after a drag out" : "after the pointer left");
        // Up onto the notch and back down, as a hand moves.
        ASSERT_TRUE(client->xdotool("mousemove 640 500"));
        ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -494"));
        ASSERT_TRUE(eventually([&] { return model.isExpanded() && rests(); }));
        const QRect open = drawn().toAlignedRect();
        ASSERT_GT(open.height(), 100) << "the open panel";
        if (dragOut) site().controller().dragOutBegan();
        ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 494"));
        if (dragOut) {
            runEvents(0.3);
            ASSERT_TRUE(model.isExpanded()) << "held open while the files leave";
            site().controller().dragOutEnded();
            // The hand moves on after the drop.
            ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 10"));
        }
        ASSERT_TRUE(eventually([&] { return !model.isExpanded(); }));
        // Every pixel where the open panel was and the shape is no longer drawn (with a margin for
        // the frame being drawn) shows the desktop, through the close and once it is over.
        int checks = 0;
        for (double after = 0; after < 0.6 || !rests(); after += 0.05) {
            ASSERT_LT(after, 10) << "the shape came to rest";
            // The window's shape follows the last frame put on the screen, which may still be
            // one step behind the view.
            const Rect frame = panel.frame();
            const QRect shape =
                drawn().united(panel.renderedRect().translated(frame.x, frame.y)).toAlignedRect().adjusted(-12, -12, 12, 12);
            const auto shown = client->pixels({open.x(), open.y(), open.width(), open.height()});
            ASSERT_EQ(shown.size(), static_cast<std::size_t>(open.width() * open.height()));
            for (int y = 0; y < open.height(); y += 4)
                for (int x = 0; x < open.width(); x += 4) {
                    if (shape.contains(open.x() + x, open.y() + y)) continue;
                    ++checks;
                    ASSERT_EQ(shown[static_cast<std::size_t>(y * open.width() + x)], kBlue)
                        << "at " << open.x() + x << "," << open.y() + y << " " << after << " s after the close";
                }
            runEvents(0.05);
        }
        EXPECT_GT(checks, 0);
        snapshot(dragOut ? "closed-after-drag-out" : "closed");
    }
    client->unmap(desktop);
}

TEST_F(NotchArrivalTest, ARightClickOnArrivalShowsTheMenuWithoutTheNotchOpeningBehindIt) {
    auto& controller = site().controller();
    // A hover opening slow enough to be still pending when the menu is up, however busy the machine.
    root->settings().setHoverDelayMilliseconds(1500);
    ASSERT_TRUE(eventually([&] { return controller.behavior.hoverDelay == 1.5; }));

    bool menuSeen = false;
    bool heldByTheMenu = false;
    bool closedBeforeTheMenu = false;
    bool openedBehindTheMenu = true;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        probe.stop();
        menuSeen = true;
        closedBeforeTheMenu = !site().viewModel().isExpanded();
        heldByTheMenu = controller.isMenuOpen() && !controller.pendingDirection();
        // Longer than the hover delay that began on arrival.
        runEvents(2.0);
        openedBehindTheMenu = site().viewModel().isExpanded();
        client->xdotool("key Escape");
    });
    probe.start();
    ASSERT_TRUE(client->xdotool("mousemove 640 6 click 3"));
    ASSERT_TRUE(eventually([&] { return menuSeen && !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(closedBeforeTheMenu);
    EXPECT_TRUE(heldByTheMenu) << "the menu holds the hover still";
    EXPECT_FALSE(openedBehindTheMenu) << "the opening pending on arrival fired behind the menu";
    // Closed with the pointer still on the notch, the menu hands the hover back: it opens.
    EXPECT_TRUE(eventually([&] { return site().viewModel().isExpanded(); }));
}

}  // namespace notch_arrival_xvfb_test
}  // namespace nimbril::testing
