// The open panel shrinking from under the pointer in the running application: eight cards posted
// through the local API, the notch opened by pointing, then a click on the lowest card opens its
// shorter page, or that card goes away, and the pointer that was on the list lies below the panel.
// Small moves within the list it was on keep the notch open; a move out of that closes it. The
// pointer moves as a person's mouse does, by relative moves the application hears from the device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCursor>
#include <QQuickItem>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/render/components/vesk_value.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/loopback_request.h"

namespace nimbril::testing {
namespace shrinking_panel_hover_xvfb_test {

class ShrinkingPanelTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        // A coloured desktop, so that the screen shows what the notch draws and nothing else.
        client->setRootBackground(0x3c6e91);
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        ASSERT_NO_FATAL_FAILURE(postCards(8));
    }

    NotchViewModel& model() { return site().viewModel(); }
    // The notch's outline on the screen as the hover logic reads it.
    Rect outline() { return site().model().screenRect(site().model().presentation()); }

    // Posts `count` stat cards, "s0" first.
    void postCards(int count) {
        std::ifstream file(temp / "support" / "webhook.json");
        const auto endpoint = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(endpoint.is_object());
        const auto port = static_cast<std::uint16_t>(endpoint.value("port", 0));
        const std::string token = endpoint.value("token", std::string());
        nlohmann::json cards = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            cards.push_back({{"id", "s" + std::to_string(i)},
                             {"title", "Build " + std::to_string(i)},
                             {"subtitle", "Waiting for review"},
                             {"layout", "stat"},
                             {"data", {{"value", 10 * i}}}});
        const std::string body = cards.dump();
        const std::string request =
            "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        auto posted = std::async(std::launch::async, [&] { return loopbackRequest(port, request); });
        ASSERT_TRUE(
            runEvents(20, [&] { return posted.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        const std::string answer = posted.get();
        ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 300);
        ASSERT_TRUE(eventually([&] { return root->notchData().arrangement().panelVesks().size() >= 8; }));
    }

    // Moves the pointer by (dx, dy) from where it is, and lets the application hear it.
    void moveBy(int dx, int dy) {
        const QPoint was = QCursor::pos();
        ASSERT_TRUE(client->xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy)));
        ASSERT_TRUE(eventually([&] { return QCursor::pos() == was + QPoint(dx, dy); }));
        runEvents(0.1);
    }

    // Opens the notch by resting the pointer on it, then goes down onto the lowest card of the
    // list once it stays put there: its middle, or 6 points above its bottom edge.
    void openAndPointAtTheLowestCard(bool nearItsBottom = false) {
        const Rect closed = outline();
        const QPoint onNotch(int(closed.midX()), int(closed.y + closed.height / 2));
        const QPoint by = onNotch - QCursor::pos();
        ASSERT_NO_FATAL_FAILURE(moveBy(by.x(), by.y()));
        ASSERT_TRUE(eventually([&] { return model().isExpanded(); })) << "the notch opens under the pointer";
        QQuickItem* lowest = settledItem([&]() -> QQuickItem* {
            const std::vector<QQuickItem*> units = shown(QStringLiteral("panelUnit"));
            if (units.size() < 8) return nullptr;
            return units.back()->property("item").value<QQuickItem*>();
        });
        ASSERT_NE(lowest, nullptr) << "eight cards in the list";
        const QRectF area = nearItsBottom ? QRectF(0, lowest->height() - 8, lowest->width(), 4) : QRectF();
        ASSERT_TRUE(moveOnto(lowest, false, area));
        ASSERT_TRUE(eventually([&] { return model().isPointerInPanel(); }));
        lowestCard = lowest->property("vesk").value<VeskValue>().get()->id();
        listOutline = outline();
    }

    // The panel has shrunk from under the pointer: moves of 5 points that stay within the list's
    // outline, each rested on past the closing delay, keep the notch open on `same`; a move out
    // of that outline grown by 8 closes it.
    void expectHeldUntilThePointerLeavesTheList(const std::function<bool()>& same, const std::string& name) {
        const QPoint at = QCursor::pos();
        ASSERT_GT(at.y(), outline().bottom() + NotchWindowController::kOpenSlack) << "the pointer lies below the panel";
        ASSERT_LT(at.y() + 5, listOutline.bottom() + NotchWindowController::kOpenSlack) << "and within the list";
        const std::vector<QPoint> steps = {{5, 0}, {0, 5}, {-5, 0}, {0, 5}, {-5, 0}, {0, -5}};
        for (const QPoint& step : steps) {
            ASSERT_NO_FATAL_FAILURE(moveBy(step.x(), step.y()));
            runEvents(0.5);
            ASSERT_TRUE(model().isExpanded())
                << "a move of 5 points at " << QCursor::pos().x() << "," << QCursor::pos().y() << " closed the notch";
        }
        runEvents(1.0);
        EXPECT_TRUE(model().isExpanded());
        EXPECT_TRUE(same());
        snapshot(name);
        // Out of the list's outline grown by 8.
        const int out = int(listOutline.bottom() + NotchWindowController::kOpenSlack) + 4 - QCursor::pos().y();
        ASSERT_NO_FATAL_FAILURE(moveBy(0, out));
        EXPECT_TRUE(eventually([&] { return !model().isExpanded(); })) << "the pointer left the list's outline";
    }

    std::string lowestCard;
    Rect listOutline;
};

TEST_F(ShrinkingPanelTest, ThePageOfTheLowestCardStaysOpenUntilThePointerLeavesTheListItWasOn) {
    ASSERT_NO_FATAL_FAILURE(openAndPointAtTheLowestCard());
    ASSERT_TRUE(client->xdotool("click 1"));
    ASSERT_TRUE(eventually([&] { return model().openVeskID().toStdString() == lowestCard; }))
        << "opened " << model().openVeskID().toStdString() << " for " << lowestCard << " expanded "
        << model().isExpanded() << " pointer " << QCursor::pos().y() << " outline " << listOutline.bottom();
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("detailHero")).empty(); }));
    ASSERT_TRUE(eventually([&] { return outline().bottom() < listOutline.bottom() - 100; }))
        << "the page is shorter than the list: " << outline().bottom() << " against " << listOutline.bottom();
    ASSERT_NO_FATAL_FAILURE(expectHeldUntilThePointerLeavesTheList(
        [&] { return model().openVeskID().toStdString() == lowestCard; }, "shrunk-panel-page"));
}

TEST_F(ShrinkingPanelTest, TheListStaysOpenAfterTheCardUnderThePointerGoesUntilThePointerLeavesIt) {
    // No tool tray below the list, which would move up under the pointer: the list ends the panel.
    NotchLayout layout = root->layoutStore().layout();
    layout.tools.clear();
    root->layoutStore().replace(layout);
    // A card's row is 36 points: from its middle the pointer would lie within 8 of the shorter list.
    ASSERT_NO_FATAL_FAILURE(openAndPointAtTheLowestCard(true));
    root->store().remove(lowestCard);
    ASSERT_TRUE(eventually([&] { return outline().bottom() < listOutline.bottom(); }));
    runEvents(1.0);
    ASSERT_NO_FATAL_FAILURE(expectHeldUntilThePointerLeavesTheList(
        [&] { return root->store().vesk(lowestCard) == nullptr && model().openVeskID().isEmpty(); },
        "shrunk-panel-list"));
}

}  // namespace shrinking_panel_hover_xvfb_test
}  // namespace nimbril::testing
