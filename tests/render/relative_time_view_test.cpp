#include <gtest/gtest.h>

#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace relative_time_view_test {

const QString kRelative = QStringLiteral(R"(
Item {
    id: root
    property real when
    property bool staticRender: false
    width: 160; height: 20
    ViewEnvironment.isStaticRender: staticRender
    RelativeTimeText { objectName: "relative"; date: root.when; prefix: "Updated " }
})");

constexpr double kDate = 1781000000;

QString text(ViewHarness& view) { return view.item(QStringLiteral("relative"))->property("text").toString(); }

TEST(RelativeTimeViewTest, ChangesEveryMinuteCountedFromTheDate) {
    viewServices().clock.set(kDate + 50);
    ViewHarness view;
    ASSERT_TRUE(view.load(kRelative, {{"when", kDate}})) << view.errors().toStdString();
    EXPECT_EQ(text(view), QStringLiteral("Updated just now"));
    viewServices().scheduler.advance(9);
    EXPECT_EQ(text(view), QStringLiteral("Updated just now"));
    viewServices().scheduler.advance(1);
    EXPECT_EQ(text(view), QStringLiteral("Updated 1m ago"));
    viewServices().scheduler.advance(59 * 60);
    EXPECT_EQ(text(view), QStringLiteral("Updated 1h ago"));
    EXPECT_EQ(view.item(QStringLiteral("relative"))->property("textFormat").toInt(), int(Qt::PlainText));
}

TEST(RelativeTimeViewTest, AFutureDateIsJustNowUntilItComes) {
    viewServices().clock.set(kDate - 600);
    ViewHarness view;
    ASSERT_TRUE(view.load(kRelative, {{"when", kDate}})) << view.errors().toStdString();
    EXPECT_EQ(text(view), QStringLiteral("Updated just now"));
    viewServices().scheduler.advance(600 + 120);
    EXPECT_EQ(text(view), QStringLiteral("Updated 2m ago"));
}

TEST(RelativeTimeViewTest, ANewDateRestartsTheCount) {
    viewServices().clock.set(kDate + 3600);
    ViewHarness view;
    ASSERT_TRUE(view.load(kRelative, {{"when", kDate}})) << view.errors().toStdString();
    EXPECT_EQ(text(view), QStringLiteral("Updated 1h ago"));
    view.root()->setProperty("when", kDate + 3590);
    EXPECT_EQ(text(view), QStringLiteral("Updated just now"));
    viewServices().scheduler.advance(50);
    EXPECT_EQ(text(view), QStringLiteral("Updated 1m ago"));
}

TEST(RelativeTimeViewTest, AStaticRenderShowsTheMomentOfDrawingAndStartsNothing) {
    viewServices().clock.set(kDate + 7200);
    const std::size_t waiting = viewServices().scheduler.pendingCount();
    ViewHarness view;
    ASSERT_TRUE(view.load(kRelative, {{"when", kDate}, {"staticRender", true}})) << view.errors().toStdString();
    EXPECT_EQ(text(view), QStringLiteral("Updated 2h ago"));
    EXPECT_EQ(viewServices().scheduler.pendingCount(), waiting);
}

}  // namespace relative_time_view_test
}  // namespace nimbril::testing
