#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/components/vesk_value.h"
#include "tests/render/layouts/dispatch_host.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace session_views_view_test {

QVariant sessionCard(SessionContent content, VeskState state = VeskState::Running,
                     std::optional<std::string> subtitle = std::nullopt) {
    auto vesk = std::make_shared<Vesk>();
    vesk->payload.id = "agent/session";
    vesk->payload.title = "Refactor the parser";
    vesk->payload.subtitle = std::move(subtitle);
    vesk->payload.state = state;
    vesk->payload.content = std::move(content);
    vesk->receivedAt = viewServices().clock.now();
    return QVariant::fromValue(VeskValue(std::move(vesk)));
}

TEST(SessionViewsViewTest, TheGlanceTurnsOverOnEachWholeMinuteSinceTheStart) {
    const double start = viewServices().clock.now() - 50;
    ViewHarness view;
    ASSERT_TRUE(view.load(kDispatchHost, {{"card", sessionCard({.startedAt = start})}})) << view.errors().toStdString();
    QQuickItem* text = view.item(QStringLiteral("sessionElapsed"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), "0s");
    viewServices().scheduler.advance(9);
    EXPECT_EQ(text->property("text").toString(), "0s");
    viewServices().scheduler.advance(1);
    EXPECT_EQ(text->property("text").toString(), "1m");
    viewServices().scheduler.advance(60);
    EXPECT_EQ(text->property("text").toString(), "2m");
}

TEST(SessionViewsViewTest, AStoppedStopwatchIsFrozenInTheSecondaryColour) {
    const double now = viewServices().clock.now();
    ViewHarness view;
    ASSERT_TRUE(view.load(kDispatchHost,
                          {{"card", sessionCard({.startedAt = now - 200, .endedAt = now - 75, .showsSeconds = true})}}))
        << view.errors().toStdString();
    QQuickItem* text = view.item(QStringLiteral("sessionElapsed"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), "2:05");
    viewServices().scheduler.advance(30);
    EXPECT_EQ(text->property("text").toString(), "2:05");
    EXPECT_TRUE(colorNear(text->property("color").value<QColor>(), toQColor(NotchPalette::secondary), 1));
}

TEST(SessionViewsViewTest, AnAttentionQuestionWithCodeShowsAtSeventeenPoints) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kDispatchHost,
                          {{"card", sessionCard({.startedAt = viewServices().clock.now() - 30, .agent = "Claude"},
                                                VeskState::Attention, "Run `make test` now?")},
                           {"form", 1},
                           {"style", 1}}))
        << view.errors().toStdString();
    view.grab();
    QQuickItem* question = view.item(QStringLiteral("sessionQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(question->property("hasCode").toBool());
    EXPECT_DOUBLE_EQ(question->property("fontSize").toDouble(), 17);
    EXPECT_EQ(view.item(QStringLiteral("layoutStandIn")), nullptr);
}

}  // namespace session_views_view_test
}  // namespace nimbril::testing
