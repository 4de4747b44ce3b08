#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace state_effects_view_test {

// Each effect around a plain card, with the extremes of what it did recorded as it runs.
const QString kEffects = QStringLiteral(R"(
Item {
    id: root
    property real trigger: 1
    property bool reduceMotion: false
    property bool staticRender: false
    property bool ringActive: true
    property bool sweepShown: false
    property real widestShake: 0
    property real lowestOpacity: 1
    property real largestRing: 0
    width: 220; height: 120
    ViewEnvironment.reduceMotion: reduceMotion
    ViewEnvironment.isStaticRender: staticRender

    SuccessSweep {
        id: sweep
        objectName: "sweep"
        trigger: root.trigger
        width: 100; height: 40
        Rectangle { anchors.fill: parent; color: "#303030" }
        onIsPlayingChanged: if (isPlaying) root.sweepShown = true
    }
    FailureShake {
        id: shake
        objectName: "shake"
        trigger: root.trigger
        y: 50; width: 100; height: 40
        Rectangle { anchors.fill: parent; color: "#303030" }
        onXOffsetChanged: root.widestShake = Math.max(root.widestShake, Math.abs(xOffset))
    }
    StalledPulse {
        id: pulse
        objectName: "pulse"
        trigger: root.trigger
        x: 110; width: 100; height: 40
        Rectangle { anchors.fill: parent; color: "#303030" }
        onPulseOpacityChanged: root.lowestOpacity = Math.min(root.lowestOpacity, pulseOpacity)
    }
    VeskRing {
        id: ring
        objectName: "ring"
        isActive: root.ringActive
        x: 150; y: 60; width: 22; height: 22
        onRingScaleChanged: root.largestRing = Math.max(root.largestRing, ringScale)
    }
    function reset() { sweepShown = false; widestShake = 0; lowestOpacity = 1; largestRing = 0 }
})");

double number(ViewHarness& view, const char* name) { return view.root()->property(name).toDouble(); }

TEST(StateEffectsViewTest, EachEffectPlaysWhenShownAndComesToRest) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kEffects)) << view.errors().toStdString();
    QQuickItem* band = view.item(QStringLiteral("successSweepBand"));
    QTRY_VERIFY_WITH_TIMEOUT(view.root()->property("sweepShown").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(number(view, "widestShake") > 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(number(view, "lowestOpacity") < 0.9, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(number(view, "largestRing") > 1.5, 5000);
    // The one-off effects end where they began.
    QTRY_VERIFY_WITH_TIMEOUT(!band->isVisible(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(view.item(QStringLiteral("failureShakeContent"))->x(), 0.0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(view.item(QStringLiteral("stalledPulseContent"))->opacity(), 1.0, 5000);
    EXPECT_LE(number(view, "widestShake"), 7);
    EXPECT_GE(number(view, "lowestOpacity"), 0.44);
    EXPECT_LE(number(view, "largestRing"), 2.61);
}

TEST(StateEffectsViewTest, ANewTriggerPlaysThemAgain) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kEffects, {{"ringActive", false}})) << view.errors().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(!view.item(QStringLiteral("successSweepBand"))->isVisible(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(view.item(QStringLiteral("stalledPulseContent"))->opacity(), 1.0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(view.item(QStringLiteral("failureShakeContent"))->x(), 0.0, 5000);
    QMetaObject::invokeMethod(view.root(), "reset");

    view.root()->setProperty("trigger", 2.0);
    QTRY_VERIFY_WITH_TIMEOUT(view.root()->property("sweepShown").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(number(view, "widestShake") > 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(number(view, "lowestOpacity") < 0.9, 5000);
}

TEST(StateEffectsViewTest, NothingMovesUnderReduceMotionOrInAStaticRender) {
    struct Case {
        const char* what;
        QVariantMap properties;
        double ringOpacity;  // as drawn
        double ringScale;
    };
    const Case cases[] = {
        {"reduce motion", {{"reduceMotion", true}}, 0.8, 1.7},
        {"static render", {{"staticRender", true}}, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kEffects, c.properties)) << view.errors().toStdString();
        view.root()->setProperty("trigger", 2.0);
        ViewHarness::wait(400);
        EXPECT_FALSE(view.root()->property("sweepShown").toBool()) << c.what;
        EXPECT_EQ(number(view, "widestShake"), 0) << c.what;
        EXPECT_EQ(number(view, "lowestOpacity"), 1) << c.what;
        QQuickItem* ring = view.item(QStringLiteral("veskRing"));
        EXPECT_EQ(ring->opacity(), c.ringOpacity) << c.what;
        EXPECT_EQ(ring->scale(), c.ringScale) << c.what;
    }
}

TEST(StateEffectsViewTest, AnInactiveRingIsGoneAtOnce) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kEffects, {{"reduceMotion", true}})) << view.errors().toStdString();
    QQuickItem* ring = view.item(QStringLiteral("ring"));
    EXPECT_TRUE(ring->isVisible());
    view.root()->setProperty("ringActive", false);
    EXPECT_FALSE(ring->isVisible());
}

}  // namespace state_effects_view_test
}  // namespace nimbril::testing
