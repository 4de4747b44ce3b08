#include <QTest>

#include <gtest/gtest.h>

#include "app/design/view_environment.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace view_environment_test {

// A tree of places: the leaf reads every value; "top" and "middle" set some.
const QString kTree = QStringLiteral(R"(
Item {
    id: top
    objectName: "top"
    width: 10; height: 10
    ViewEnvironment.iconTint: "#ff0000"
    ViewEnvironment.heroNamesItself: false
    ViewEnvironment.rowHoverOverride: ["webhook/a"]
    Item {
        id: middle
        objectName: "middle"
        ViewEnvironment.iconTint: "#0000ff"
        ViewEnvironment.entrySelection: 2
        Item {
            objectName: "leaf"
            property var tint: ViewEnvironment.iconTint
            property bool namesItself: ViewEnvironment.heroNamesItself
            property bool wraps: ViewEnvironment.actionsWrap
            property var selection: ViewEnvironment.entrySelection
            property var hovered: ViewEnvironment.rowHoverOverride
            property bool reduce: ViewEnvironment.reduceMotion
            property bool reduced: ViewEnvironment.motion.isReduced
            property bool still: ViewEnvironment.motion.isStatic
            property int rowDuration: ViewEnvironment.motion.row.duration
        }
    }
    Item {
        objectName: "aside"
        ViewEnvironment.isStaticRender: true
        ViewEnvironment.reduceMotion: false
    }
})");

QVariant read(ViewHarness& view, const char* property) { return view.item(QStringLiteral("leaf"))->property(property); }

TEST(ViewEnvironmentTest, ItemsReadTheNearestSettingAbove) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kTree)) << view.errors().toStdString();
    EXPECT_EQ(read(view, "tint").value<QColor>(), QColor(0, 0, 255));
    EXPECT_FALSE(read(view, "namesItself").toBool());
    EXPECT_EQ(read(view, "selection").toInt(), 2);
    EXPECT_EQ(read(view, "hovered").toStringList(), QStringList{QStringLiteral("webhook/a")});
    EXPECT_FALSE(read(view, "wraps").toBool());

    // Undefined gives the place back to what lies above.
    ViewEnvironment* middle = ViewEnvironment::of(view.item(QStringLiteral("middle")));
    middle->resetIconTint();
    EXPECT_EQ(read(view, "tint").value<QColor>(), QColor(255, 0, 0));
    middle->setEntrySelection(QVariant());
    EXPECT_FALSE(read(view, "selection").isValid());

    // A change at the top reaches the leaf through a place that does not set it.
    ViewEnvironment::of(view.root())->setHeroNamesItself(true);
    EXPECT_TRUE(read(view, "namesItself").toBool());
}

TEST(ViewEnvironmentTest, AMovedItemReadsItsNewPlace) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kTree)) << view.errors().toStdString();
    QQuickItem* leaf = view.item(QStringLiteral("leaf"));
    EXPECT_FALSE(read(view, "still").toBool());
    leaf->setParentItem(view.item(QStringLiteral("aside")));
    EXPECT_EQ(read(view, "tint").value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(read(view, "selection").isValid());
    EXPECT_TRUE(read(view, "still").toBool());
    EXPECT_EQ(read(view, "rowDuration").toInt(), 0) << "nothing runs in a static render";
    leaf->setParentItem(nullptr);
    EXPECT_FALSE(read(view, "tint").isValid());
    EXPECT_TRUE(read(view, "namesItself").toBool());
}

TEST(ViewEnvironmentTest, DefaultsWhereNobodySetsAValue) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    width: 10; height: 10
    property var tint: ViewEnvironment.iconTint
    property bool continuesRun: ViewEnvironment.iconContinuesRun
    property bool staticRender: ViewEnvironment.isStaticRender
    property bool hovering: ViewEnvironment.rowIsHovering
    property bool quiet: ViewEnvironment.rowQuietsPrimary
    property var hovered: ViewEnvironment.rowHoverOverride
    property bool namesItself: ViewEnvironment.heroNamesItself
    property bool factsBelow: ViewEnvironment.heroFactsBelow
    property var selection: ViewEnvironment.entrySelection
    property bool wraps: ViewEnvironment.actionsWrap
})"))) << view.errors().toStdString();
    QQuickItem* root = view.root();
    EXPECT_FALSE(root->property("tint").isValid());
    EXPECT_FALSE(root->property("selection").isValid());
    EXPECT_TRUE(root->property("hovered").toStringList().isEmpty());
    EXPECT_TRUE(root->property("namesItself").toBool());
    for (const char* name : {"continuesRun", "staticRender", "hovering", "quiet", "factsBelow", "wraps"}) {
        EXPECT_FALSE(root->property(name).toBool()) << name;
    }
}

TEST(ViewEnvironmentTest, ReduceMotionFollowsTheDesktopUnlessAPlaceSetsIt) {
    auto& setting = viewServices().reduceMotion;
    ViewHarness view;
    ASSERT_TRUE(view.load(kTree)) << view.errors().toStdString();
    QQuickItem* aside = view.item(QStringLiteral("aside"));
    EXPECT_FALSE(read(view, "reduce").toBool());

    setting.set(true);
    EXPECT_TRUE(read(view, "reduce").toBool());
    EXPECT_TRUE(read(view, "reduced").toBool());
    EXPECT_EQ(read(view, "rowDuration").toInt(), 200) << "every animation becomes the reduced one";
    EXPECT_FALSE(ViewEnvironment::of(aside)->reduceMotion()) << "a place that sets it keeps it";
    setting.set(false);
    EXPECT_FALSE(read(view, "reduce").toBool());
    EXPECT_GT(read(view, "rowDuration").toInt(), 200);
}

// An animation reads the place of the item it belongs to, whether it is the item's own value
// source or a behaviour's: a spinner in a static render stands still.
TEST(ViewEnvironmentTest, AnAnimationReadsThePlaceOfItsItem) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    width: 10; height: 10
    ViewEnvironment.isStaticRender: true
    Item {
        objectName: "spinner"
        property alias turns: turn.running
        property alias slideDuration: slide.duration
        RotationAnimation on rotation {
            id: turn
            running: !ViewEnvironment.isStaticRender
            from: 0; to: 360; duration: 900; loops: Animation.Infinite
        }
        Behavior on x { NumberAnimation { id: slide; duration: ViewEnvironment.motion.row.duration } }
    }
})"))) << view.errors().toStdString();
    QQuickItem* spinner = view.item(QStringLiteral("spinner"));
    EXPECT_FALSE(spinner->property("turns").toBool());
    EXPECT_EQ(spinner->property("slideDuration").toInt(), 0) << "nothing runs in a static render";

    ViewEnvironment::of(view.root())->setIsStaticRender(false);
    EXPECT_TRUE(spinner->property("turns").toBool());
    EXPECT_GT(spinner->property("slideDuration").toInt(), 0);
}

}  // namespace view_environment_test
}  // namespace nimbril::testing
