// A card's number changed through the local API in the running application: on the open notch
// only the digits that changed roll, and the others hold still in the frames on the screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tests/app/running_app_fixture.h"
#include "tests/support/loopback_request.h"

namespace nimbril::testing {
namespace value_roll_xvfb_test {

// The items under `item` in the item tree with this objectName, in order (a Repeater's
// delegates are not its QObject children).
QList<QQuickItem*> itemsUnder(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name) found << child;
        found << itemsUnder(child, name);
    }
    return found;
}

class ValueRollTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(startRoot({.noRuntime = true, .expanded = true, .skipOnboarding = true}));
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
    }

    // Posts a stat card with `value` and waits for the local API's answer.
    void post(int value) {
        std::ifstream file(temp / "support" / "webhook.json");
        const auto json = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(json.is_object());
        const auto port = static_cast<std::uint16_t>(json.value("port", 0));
        const std::string token = json.value("token", std::string());
        const std::string card =
            R"({"id":"steps","title":"Steps","layout":"stat","data":{"value":)" + std::to_string(value) + "}}";
        const std::string request = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                                    "\r\nContent-Type: application/json\r\nContent-Length: " +
                                    std::to_string(card.size()) + "\r\nConnection: close\r\n\r\n" + card;
        auto posted = std::async(std::launch::async, [&] { return loopbackRequest(port, request); });
        ASSERT_TRUE(eventually([&] { return posted.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        const std::string answer = posted.get();
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
    }

    // Every item of the notch's view with this objectName, shown or not.
    std::vector<QQuickItem*> all(const QString& name) {
        std::vector<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == name) found.push_back(item);
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(site().panel().view());
        return found;
    }
    // The value's roll that plays now, or null.
    QQuickItem* playingRoll() {
        for (QQuickItem* roll : all(QStringLiteral("valueTextRoll")))
            if (roll->property("running").toBool()) return roll;
        return nullptr;
    }
    QString shownValues() {
        QStringList texts;
        for (QQuickItem* line : shown(QStringLiteral("valueTextRun"))) texts << line->property("text").toString();
        return texts.join(u'|');
    }
    bool shows(const QString& text) {
        for (QQuickItem* line : shown(QStringLiteral("valueTextRun")))
            if (line->property("text").toString() == text) return true;
        return false;
    }
    // The window's pixels between two of its x positions, the full height of `item`'s line.
    QImage band(const QImage& frame, QQuickItem* item, double left, double right) {
        const qreal scale = frame.devicePixelRatio();
        const QPointF top = item->mapToScene(QPointF(0, 0));
        return frame.copy(QRectF(left * scale, top.y() * scale, (right - left) * scale, item->height() * scale)
                              .toAlignedRect());
    }
};

TEST_F(ValueRollTest, ACardsNumberPostedThroughTheLocalApiRollsOnlyTheDigitsThatChanged) {
    ASSERT_NO_FATAL_FAILURE(post(241));
    ASSERT_TRUE(eventually([&] { return shows(QStringLiteral("241")); })) << shownValues().toStdString();
    runEvents(1.5);  // the card's arrival settles
    snapshot("value-roll-0-before");

    ASSERT_NO_FATAL_FAILURE(post(242));
    QQuickItem* roll = nullptr;
    ASSERT_TRUE(eventually([&] { return (roll = playingRoll()) != nullptr; })) << "the new number rolls in";
    // Held mid-way, so the frames are the same on a slow machine as on a fast one.
    QObject* motion = roll->findChild<QObject*>(QStringLiteral("digitRollMotion"));
    ASSERT_NE(motion, nullptr);
    motion->setProperty("paused", true);

    QString columns;
    const QList<QQuickItem*> items = itemsUnder(roll, QStringLiteral("digitRollColumn"));
    for (QQuickItem* column : items) {
        const int turn = column->property("motion").toInt();
        columns += turn == 0 ? u'=' : turn == 1 ? u'^' : turn == -1 ? u'v' : u'~';
    }
    EXPECT_EQ(columns, QStringLiteral("==^")) << "241 → 242: only the last digit rolls, upwards";
    ASSERT_EQ(items.size(), 3);

    std::vector<QImage> frames;
    for (const double progress : {0.3, 0.6}) {
        roll->setProperty("progress", progress);
        runEvents(0.2);
        frames.push_back(site().panel().grabWindow());
        snapshot("value-roll-" + std::to_string(int(progress * 10)) + "-mid");
    }
    // Where the columns lie once drawn; the last one's place does not move, as the others stay.
    const double left = roll->mapToScene(QPointF(0, 0)).x();
    const double changed = items[2]->mapToScene(QPointF(0, 0)).x();
    const double right = items[2]->mapToScene(QPointF(items[2]->width(), 0)).x();
    ASSERT_GT(changed, left);
    EXPECT_EQ(band(frames[0], roll, left, changed), band(frames[1], roll, left, changed))
        << "24 holds still while the last digit rolls";
    EXPECT_NE(band(frames[0], roll, changed, right), band(frames[1], roll, changed, right)) << "the last digit moves";
    const QImage digit = band(frames[0], roll, changed, right);
    EXPECT_GT(digit.width(), 0);

    motion->setProperty("paused", false);
    ASSERT_TRUE(eventually([&] { return playingRoll() == nullptr; }));
    EXPECT_TRUE(shows(QStringLiteral("242")));
    snapshot("value-roll-9-after");

    // A fall rolls the other way.
    ASSERT_NO_FATAL_FAILURE(post(239));
    ASSERT_TRUE(eventually([&] { return (roll = playingRoll()) != nullptr; }));
    columns.clear();
    for (QQuickItem* column : itemsUnder(roll, QStringLiteral("digitRollColumn"))) {
        const int turn = column->property("motion").toInt();
        columns += turn == 0 ? u'=' : turn == 1 ? u'^' : turn == -1 ? u'v' : u'~';
    }
    EXPECT_EQ(columns, QStringLiteral("=vv"));
    ASSERT_TRUE(eventually([&] { return playingRoll() == nullptr; }));
    EXPECT_TRUE(shows(QStringLiteral("239")));
}

}  // namespace value_roll_xvfb_test
}  // namespace nimbril::testing
