#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWheelEvent>

#include "app/render/components/scroll_router_filter.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace clipped_scroll_view_test {

// An outer scroll 200 high over a 120-point header and an inner scroll 100 high over 300
// points of content; colour bands tell the content's parts apart.
const QString kScrolls = QStringLiteral(R"(
Item {
    id: root
    property real contentHeight: 300
    property var marker
    width: 240; height: 260
    ClippedScroll {
        id: outer
        objectName: "outer"
        width: 200
        maxHeight: 200
        Column {
            width: 200
            Rectangle { width: 200; height: 120; color: "#204080" }
            ClippedScroll {
                objectName: "inner"
                width: 200
                maxHeight: 100
                revealsEndFor: root.marker
                Column {
                    width: 200
                    Rectangle { objectName: "band"; width: 200; height: root.contentHeight - 20; color: "#3060c0" }
                    Rectangle { objectName: "last"; width: 200; height: 20; color: "#c06030" }
                }
            }
            Rectangle { width: 200; height: 100; color: "#30c060" }
        }
    }
})");

struct ClippedScrollViewTest : ::testing::Test {
    ViewHarness view;

    void SetUp() override {
        ASSERT_TRUE(view.load(kScrolls)) << view.errors().toStdString();
        view.grab();
    }

    QQuickItem* scroll(const char* name) { return view.item(QString::fromLatin1(name)); }
    double offset(const char* name) { return scroll(name)->property("offset").toDouble(); }
    QPointF middleOf(const char* name) { return view.geometry(QString::fromLatin1(name)).center(); }

    // A wheel or touchpad event at `point`, `dy` points toward the top.
    void wheel(QPointF point, double dy, Qt::ScrollPhase phase = Qt::NoScrollPhase, bool touchpad = false) {
        const QPoint pixels = touchpad ? QPoint(0, int(dy)) : QPoint();
        QWheelEvent event(point, view.window().mapToGlobal(point), pixels, QPoint(0, int(dy * 8)), Qt::NoButton,
                          Qt::NoModifier, phase, false);
        QGuiApplication::sendEvent(&view.window(), &event);
    }
};

TEST_F(ClippedScrollViewTest, TheContainerTakesAtMostItsMaxHeightAndFadesOnlyWhereMoreLies) {
    EXPECT_EQ(view.geometry(QStringLiteral("inner")).height(), 100);
    EXPECT_EQ(scroll("inner")->property("maxOffset").toDouble(), 200);
    EXPECT_EQ(view.geometry(QStringLiteral("outer")).height(), 200);
    EXPECT_EQ(scroll("outer")->property("maxOffset").toDouble(), 120);

    const QRectF inner = view.geometry(QStringLiteral("inner"));
    // At the top: the content shows at the top edge, the bottom edge fades into the stage.
    EXPECT_TRUE(colorNear(view.colorAt(QPointF(inner.center().x(), inner.top() + 1)), QColor("#3060c0"), 3));
    EXPECT_TRUE(colorNear(view.colorAt(QPointF(inner.center().x(), inner.bottom() - 1)), Qt::black, 20));
    EXPECT_EQ(view.item(QStringLiteral("scrollTopFade"))->height(), 0);
}

TEST_F(ClippedScrollViewTest, AWheelMovesTheInnermostAreaThatCanMoveAndStopsAtItsEdge) {
    // Toward the end: the inner one moves, the outer one stays.
    wheel(middleOf("inner"), -15);
    EXPECT_EQ(offset("inner"), 15);
    EXPECT_EQ(offset("outer"), 0);
    // 30 points toward the top at offset 15: clamped to 0; then the outer one is at its top too.
    wheel(middleOf("inner"), 30);
    EXPECT_EQ(offset("inner"), 0);
    wheel(middleOf("inner"), 30);
    EXPECT_EQ(offset("inner"), 0);
    EXPECT_EQ(offset("outer"), 0);
    // Over the header only the outer one is under the pointer.
    wheel(view.geometry(QStringLiteral("outer")).topLeft() + QPointF(10, 10), -15);
    EXPECT_EQ(offset("outer"), 15);
    EXPECT_EQ(offset("inner"), 0);
}

TEST_F(ClippedScrollViewTest, AGestureThatReachesTheInnerEndMovesNothingMoreUntilTheNextGesture) {
    const QPointF point = middleOf("inner");
    wheel(point, -150, Qt::ScrollBegin, true);
    EXPECT_EQ(offset("inner"), 150);
    wheel(point, -100, Qt::ScrollUpdate, true);
    EXPECT_EQ(offset("inner"), 200);
    wheel(point, -50, Qt::ScrollMomentum, true);
    EXPECT_EQ(offset("inner"), 200);
    EXPECT_EQ(offset("outer"), 0);
    wheel(point, 0, Qt::ScrollEnd, true);
    // The next gesture finds the inner one at its end and moves the outer one.
    wheel(point, -40, Qt::ScrollBegin, true);
    EXPECT_EQ(offset("outer"), 40);
}

TEST_F(ClippedScrollViewTest, ShrinkingContentPullsTheOffsetBackAtOnce) {
    scroll("inner")->setProperty("offset", 200);
    view.root()->setProperty("contentHeight", 250);
    view.grab();
    EXPECT_EQ(offset("inner"), 150);
}

TEST_F(ClippedScrollViewTest, AMarkerChangeScrollsToTheEndOfTheContentThatComesWithIt) {
    view.root()->setProperty("marker", 1);
    view.root()->setProperty("contentHeight", 400);
    view.grab();
    ViewHarness::wait(600);
    EXPECT_EQ(offset("inner"), 300);
    // Undefined again: nothing moves.
    scroll("inner")->setProperty("offset", 10);
    view.root()->setProperty("marker", QVariant());
    ViewHarness::wait(100);
    EXPECT_EQ(offset("inner"), 10);
}

TEST_F(ClippedScrollViewTest, RevealingAFrameScrollsItIntoViewWithASixPointMargin) {
    QQuickItem* inner = scroll("inner");
    struct Case {
        double from;
        double top;
        double bottom;
        double to;
    };
    // The inner content is 300 high in 100: a frame above is aligned by its top, one below by
    // its bottom, one inside with room to spare moves nothing.
    const Case cases[] = {{100, 20, 40, 14}, {0, 190, 210, 116}, {50, 60, 80, 50}};
    for (const Case& c : cases) {
        inner->setProperty("offset", c.from);
        QMetaObject::invokeMethod(inner, "reveal", Q_ARG(QVariant, c.top), Q_ARG(QVariant, c.bottom));
        ViewHarness::wait(600);
        EXPECT_NEAR(offset("inner"), c.to, 0.01) << c.top;
    }
}

// A list whose selection moves at the pace of key presses asks for its items to be kept in view
// at once and clear of the 12-point edge fades; by default the scroll moves there over the row
// motion with the six-point margin, which leaves the item's last points under the fade.
TEST(ClippedScrollKeepInViewTest, AnItemKeptInViewAtOnceLandsClearOfTheFades) {
    struct Case {
        bool atOnce;
        double padding;
        double atFirst;
        double atRest;
    };
    // Ten rows 30 high in a view 100 high; the sixth, 150 to 180, kept in view from the top.
    const Case cases[] = {{false, 0, 0, 86}, {true, 0, 86, 86}, {true, 8, 94, 94}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral(R"(
ClippedScroll {
    objectName: "scroll"
    width: 200
    maxHeight: 100
    keepsInViewAtOnce: %1
    keepInViewPadding: %2
    Column {
        width: 200
        Repeater {
            model: 10
            Rectangle { objectName: "row" + index; width: 200; height: 30; color: index % 2 ? "#3060c0" : "#c06030" }
        }
    }
})")
                                  .arg(c.atOnce ? "true" : "false")
                                  .arg(c.padding)))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* scroll = view.item(QStringLiteral("scroll"));
        ASSERT_NE(scroll, nullptr);
        // Items a Repeater makes are found through the item tree.
        const QList<QQuickItem*> rows = view.items(QStringLiteral("row5"));
        ASSERT_EQ(rows.size(), 1);
        ASSERT_TRUE(QMetaObject::invokeMethod(scroll, "keepInView", Q_ARG(QVariant, QVariant::fromValue(rows.front()))));
        EXPECT_NEAR(scroll->property("offset").toDouble(), c.atFirst, 0.01) << c.atOnce << " " << c.padding;
        ViewHarness::wait(600);
        // With the padding the row ends 180, above where the fade begins (offset + 100 - 12).
        EXPECT_NEAR(scroll->property("offset").toDouble(), c.atRest, 0.01) << c.atOnce << " " << c.padding;
    }
}

TEST_F(ClippedScrollViewTest, DrawingMayPassTheSidesByEightPointsButNotTheTop) {
    const QRectF outer = view.geometry(QStringLiteral("outer"));
    scroll("outer")->setProperty("offset", 20);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("scrollClip"))->width(), 200 + 16);
    // The header's top 20 points are scrolled out above the top edge and cut off there.
    EXPECT_TRUE(colorNear(view.colorAt(QPointF(outer.center().x(), outer.top() - 1)), Qt::black, 2));
}

TEST_F(ClippedScrollViewTest, AWheelInAnotherWindowNeverMovesThisOne) {
    ViewHarness other;
    ASSERT_TRUE(other.load(QStringLiteral("Item { width: 240; height: 260 }"))) << other.errors().toStdString();
    const QPointF point = middleOf("inner");
    QWheelEvent event(point, other.window().mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&other.window(), &event);
    EXPECT_EQ(offset("inner"), 0);
    EXPECT_EQ(offset("outer"), 0);
}

TEST(ClippedScrollFilterTest, TheFilterIsInstalledOnlyWhileAScrollIsOnScreen) {
    ScrollRouterFilter& filter = ScrollRouterFilter::shared();
    EXPECT_FALSE(filter.isInstalled());
    {
        ViewHarness view;
        ASSERT_TRUE(view.load(kScrolls)) << view.errors().toStdString();
        EXPECT_TRUE(filter.isInstalled());
    }
    EXPECT_FALSE(filter.isInstalled());
    ViewHarness again;
    ASSERT_TRUE(again.load(kScrolls)) << again.errors().toStdString();
    EXPECT_TRUE(filter.isInstalled());
}

}  // namespace clipped_scroll_view_test
}  // namespace nimbril::testing
