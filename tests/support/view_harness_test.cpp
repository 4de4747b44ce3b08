#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace view_harness_test {

// A target that records what reaches it, placed away from the root's corner.
const QString kTarget = QStringLiteral(R"(
Item {
    width: 100; height: 60
    property int clicks: 0
    property bool hovered: hover.hovered
    property string typed: ""
    property point lastClick
    Rectangle {
        objectName: "target"
        x: 40; y: 20; width: 30; height: 20
        color: "#ff8000"
        focus: true
        HoverHandler { id: hover }
        TapHandler { onTapped: (point) => { parent.parent.clicks += 1; parent.parent.lastClick = point.position } }
        Keys.onPressed: (event) => { if (event.text !== "") parent.typed += (event.modifiers & Qt.ShiftModifier ? "^" : "") + event.text }
    }
})");

class ViewHarnessTest : public ::testing::TestWithParam<int> {};

TEST_P(ViewHarnessTest, PointsAreLogicalAtEveryScale) {
    ViewHarness view(GetParam());
    ASSERT_TRUE(view.load(kTarget, {}, 10)) << view.errors().toStdString();
    EXPECT_EQ(view.window().devicePixelRatio(), GetParam());
    EXPECT_EQ(view.grab().size(), QSize(120, 80) * GetParam());
    EXPECT_EQ(view.geometry(QStringLiteral("target")), QRectF(50, 30, 30, 20));
    EXPECT_TRUE(colorNear(view.colorAtRoot({40.2, 20.2}), QColor(0xff, 0x80, 0x00), 0));
    EXPECT_TRUE(colorNear(view.colorAtRoot({39.8, 20.2}), Qt::black, 0));
    EXPECT_FALSE(view.item(QStringLiteral("nothing")));
    EXPECT_TRUE(view.geometry(QStringLiteral("nothing")).isEmpty());
}

TEST_P(ViewHarnessTest, DeliversThePointerAndKeys) {
    ViewHarness view(GetParam());
    ASSERT_TRUE(view.load(kTarget, {}, 10)) << view.errors().toStdString();
    view.hover({60, 35});
    EXPECT_TRUE(view.root()->property("hovered").toBool());
    view.hover({5, 5});
    EXPECT_FALSE(view.root()->property("hovered").toBool());
    view.click({55, 32});
    view.click({20, 20});  // outside the target
    EXPECT_EQ(view.root()->property("clicks").toInt(), 1);
    EXPECT_EQ(view.root()->property("lastClick").toPointF(), QPointF(5, 2));
    view.key(Qt::Key_A);
    view.key(Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(view.root()->property("typed").toString(), QStringLiteral("a^b"));
}

TEST(ViewHarnessLoadTest, ReportsWhyADocumentDoesNotLoad) {
    ViewHarness view;
    EXPECT_FALSE(view.load(QStringLiteral("NoSuchType { }")));
    EXPECT_TRUE(view.errors().contains(QStringLiteral("NoSuchType"))) << view.errors().toStdString();
    ViewHarness other;
    EXPECT_FALSE(other.load(QStringLiteral("QtObject { }")));
}

INSTANTIATE_TEST_SUITE_P(Scales, ViewHarnessTest, ::testing::Values(1, 2));

}  // namespace view_harness_test
}  // namespace nimbril::testing
