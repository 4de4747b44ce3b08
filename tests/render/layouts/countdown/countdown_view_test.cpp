#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/countdown/cadence_timeline.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace countdown_view_test {

constexpr double kNow = 1781000000;

struct Shape {
    VeskState state = VeskState::Running;
    double target = kNow + 600;
    std::optional<double> startedAt;
    std::optional<double> pausedRemaining;
    bool showsSeconds = false;
    bool withAction = false;
};

QVariant countdownCard(const Shape& shape) {
    Vesk vesk;
    vesk.payload.id = "webhook/launch";
    vesk.payload.title = "Launch";
    vesk.payload.subtitle = "Pad 39A";
    vesk.payload.state = shape.state;
    vesk.payload.emittedAt = kNow - 60;
    CountdownContent content;
    content.target = shape.target;
    content.startedAt = shape.startedAt;
    content.pausedRemaining = shape.pausedRemaining;
    if (shape.showsSeconds) content.showsSeconds = true;
    vesk.payload.content = content;
    if (shape.withAction) {
        VeskAction action;
        action.id = "snooze";
        action.label = "Snooze";
        vesk.payload.actions.push_back(action);
    }
    vesk.source.id = "webhook";
    vesk.receivedAt = kNow - 60;
    return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
}

const QString kRemaining = QStringLiteral(R"(
Item {
    id: root
    property real target
    width: 200; height: 30
    CountdownRemainingText { objectName: "remaining"; target: root.target; color: "white" }
})");

QString textOf(ViewHarness& view, const QString& name) { return view.item(name)->property("text").toString(); }

TEST(CountdownViewTest, ADistantCountdownRedrawsAtMostOnceAMinute) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(kRemaining, {{"target", kNow + 3 * 86400.0}})) << view.errors().toStdString();
    auto* timeline = view.item(QStringLiteral("remaining"))->findChild<CadenceTimeline*>();
    ASSERT_NE(timeline, nullptr);
    QSignalSpy redraws(timeline, &CadenceTimeline::nowChanged);
    viewServices().scheduler.advance(3600);
    EXPECT_GE(redraws.count(), 59);
    EXPECT_LE(redraws.count(), 60);
}

TEST(CountdownViewTest, TheLastMinuteCountsSecondsAndTheMinutePhraseRoundsUp) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(kRemaining, {{"target", kNow + 61}})) << view.errors().toStdString();
    const QString remaining = QStringLiteral("remaining");
    EXPECT_EQ(textOf(view, remaining), QStringLiteral("in 2m"));
    viewServices().scheduler.advance(1);
    EXPECT_EQ(textOf(view, remaining), QStringLiteral("in 2m")) << "the minute mark is 1 ms away";
    viewServices().scheduler.advance(0.01);
    EXPECT_EQ(textOf(view, remaining), QStringLiteral("in 1m"));
    viewServices().scheduler.advance(1);
    EXPECT_EQ(textOf(view, remaining), QStringLiteral("in 59s"));
    viewServices().scheduler.advance(59);
    EXPECT_EQ(textOf(view, remaining), QStringLiteral("Now"));
    viewServices().scheduler.advance(45);
    EXPECT_EQ(textOf(view, remaining), QStringLiteral("Started 45s ago"));
}

const QString kRing = QStringLiteral(R"(
Item {
    id: root
    property real target
    property var startedAt
    property bool dimmed: false
    property bool staticRender: true
    width: 80; height: 80
    ViewEnvironment.isStaticRender: staticRender
    CountdownRing { x: 18; y: 18; target: root.target; startedAt: root.startedAt; dimmed: root.dimmed }
})");

// A point on the ring's centre line, `degrees` clockwise from 12 o'clock.
QPointF onRing(double degrees) {
    const double radians = degrees * M_PI / 180;
    const double radius = (44 - 3.5) / 2;
    return {40 + radius * std::sin(radians), 40 - radius * std::cos(radians)};
}

TEST(CountdownViewTest, TheRingTurnsToTheWarningColourInTheLastMinute) {
    struct Case {
        const char* name;
        double left;
        bool dimmed;
        QColor expected;
    };
    const QColor warning = toQColor(color(Tone::Warning));
    const QColor neutral = over(toQColor(color(Tone::Neutral)), Qt::black);
    const Case cases[] = {
        {"thirty seconds left", 30, false, warning},
        {"two minutes left", 120, false, neutral},
        {"dimmed", 30, true, over(toQColor(faded(color(Tone::Neutral), 0.36)), Qt::black)},
    };
    for (const Case& c : cases) {
        viewServices().clock.set(kNow);
        ViewHarness view;
        ASSERT_TRUE(view.load(kRing, {{"target", kNow + c.left}, {"startedAt", kNow - 600}, {"dimmed", c.dimmed}}))
            << view.errors().toStdString();
        EXPECT_TRUE(colorNear(view.colorAtRoot(onRing(90)), c.expected, 14)) << c.name;
    }
}

TEST(CountdownViewTest, ALiveRingWarnsOnlyUntilTheTarget) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(kRing, {{"target", kNow + 90}, {"startedAt", kNow - 600}, {"staticRender", false}}))
        << view.errors().toStdString();
    QQuickItem* ring = view.item(QStringLiteral("countdownRingProgress"));
    EXPECT_EQ(ring->property("tone").toInt(), int(Tone::Neutral));
    viewServices().scheduler.advance(31);
    EXPECT_EQ(ring->property("tone").toInt(), int(Tone::Warning));
    viewServices().scheduler.advance(60);
    EXPECT_EQ(ring->property("tone").toInt(), int(Tone::Neutral));
}

const QString kForm = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property int form: CardForms.Glance
    property int style: 0
    property bool hovering: false
    width: 340; height: 200
    ViewEnvironment.rowIsHovering: hovering
    LayoutDispatch { objectName: "dispatch"; vesk: root.card; form: root.form; style: root.style; width: 320 }
})");

TEST(CountdownViewTest, AnEmptyCountdownShowsNothingInItsGlance) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(kForm, {{"card", countdownCard({.state = VeskState::Empty})}}))
        << view.errors().toStdString();
    ASSERT_NE(view.item(QStringLiteral("countdownCompact")), nullptr);
    EXPECT_EQ(view.item(QStringLiteral("countdownRemaining")), nullptr);
    EXPECT_EQ(view.item(QStringLiteral("countdownCompact"))->implicitWidth(), 0);
}

TEST(CountdownViewTest, APausedTimerShowsItsGlyphInEveryFormAndARestingOneNone) {
    struct Case {
        int form;
        int style;
    };
    const Case forms[] = {{2, 0}, {1, 0}, {1, 1}};
    for (const VeskState state : {VeskState::Running, VeskState::Idle}) {
        for (const Case& f : forms) {
            viewServices().clock.set(kNow);
            ViewHarness view;
            ASSERT_TRUE(view.load(kForm, {{"card", countdownCard({.state = state, .pausedRemaining = 1500})},
                                          {"form", f.form},
                                          {"style", f.style}}))
                << view.errors().toStdString();
            bool glyphShown = false;
            for (QQuickItem* glyph : view.items(QStringLiteral("pausedGlyph"))) glyphShown |= glyph->isVisible();
            EXPECT_EQ(glyphShown, state == VeskState::Running) << "form " << f.form << " style " << f.style;
            ASSERT_NE(view.item(QStringLiteral("timerClockText")), nullptr);
            EXPECT_EQ(textOf(view, QStringLiteral("timerClockText")), QStringLiteral("25:00"));
        }
    }
}

TEST(CountdownViewTest, AHoveredRowTradesItsTimeLeftForItsButtons) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(kForm, {{"card", countdownCard({.withAction = true})}, {"form", 1}}))
        << view.errors().toStdString();
    EXPECT_NE(view.item(QStringLiteral("countdownRemaining")), nullptr);
    EXPECT_EQ(view.item(QStringLiteral("countdownActionsTrailing")), nullptr);
    view.root()->setProperty("hovering", true);
    ViewHarness::wait(1);  // the replaced view goes at the next turn of the loop
    EXPECT_EQ(view.item(QStringLiteral("countdownRemaining")), nullptr);
    EXPECT_NE(view.item(QStringLiteral("countdownActionsTrailing")), nullptr);

    ViewHarness attention;
    ASSERT_TRUE(attention.load(kForm, {{"card", countdownCard({.state = VeskState::Attention, .withAction = true})},
                                       {"form", 1},
                                       {"hovering", true}}))
        << attention.errors().toStdString();
    EXPECT_NE(attention.item(QStringLiteral("countdownRemaining")), nullptr) << "attention keeps the time left";
    EXPECT_TRUE(attention.item(QStringLiteral("countdownActionsBelow"))->isVisible());
}

TEST(CountdownViewTest, TheHeroShowsTheTargetTimeTheTimeLeftAndTheRing) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(
        kForm, {{"card", countdownCard({.target = kNow + 3700, .startedAt = kNow - 300})}, {"form", 1}, {"style", 1}}))
        << view.errors().toStdString();
    EXPECT_EQ(textOf(view, QStringLiteral("countdownFooter")), QStringLiteral("in 1h 2m"));
    EXPECT_EQ(textOf(view, QStringLiteral("countdownTargetClock")).left(4), QStringLiteral("11:1"));
    ASSERT_NE(view.item(QStringLiteral("countdownRing")), nullptr);
    EXPECT_TRUE(view.item(QStringLiteral("countdownRing"))->isVisible());
    view.grab();

    ViewHarness closed;
    ASSERT_TRUE(closed.load(kForm, {{"card", countdownCard({.state = VeskState::Empty})}, {"form", 1}, {"style", 1}}))
        << closed.errors().toStdString();
    EXPECT_FALSE(closed.item(QStringLiteral("countdownRing"))->isVisible());
    EXPECT_EQ(closed.item(QStringLiteral("countdownFooter")), nullptr);
}

}  // namespace countdown_view_test
}  // namespace nimbril::testing
