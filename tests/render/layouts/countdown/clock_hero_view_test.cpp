#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace clock_hero_view_test {

constexpr double kNow = 1781000000;

const QString kHero = QStringLiteral(R"(
Item {
    id: root
    property var facts: []
    property var dimmedSince
    width: 300; height: 120
    ClockHero {
        width: root.width
        facts: root.facts
        dimmedSince: root.dimmedSince
        header: Text { objectName: "header"; text: "Focus"; color: "white" }
        digits: TimerClockText { objectName: "digits"; target: 0; pausedRemaining: 1500; font: Typography.heroValue; color: "white" }
        line: TimerLine { target: 0; pausedRemaining: 1500 }
    }
})");

QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }

// Pixels clearly lighter than the black stage inside `area` (scale 1).
int litPixels(const QImage& image, const QRectF& area) {
    int lit = 0;
    for (int y = int(area.top()); y < int(area.bottom()); ++y)
        for (int x = int(area.left()); x < int(area.right()); ++x)
            lit += image.rect().contains(x, y) && qGray(image.pixel(x, y)) > 60;
    return lit;
}

QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

TEST(ClockHeroViewTest, ALoneFactIsSecondaryAndTheFirstOfThreeLeads) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kHero, {{"facts", QStringList{"Focus"}}})) << view.errors().toStdString();
    auto facts = view.items(QStringLiteral("clockHeroFact"));
    ASSERT_EQ(facts.size(), 1);
    EXPECT_TRUE(colorNear(colorOf(facts[0]), toQColor(NotchPalette::secondary), 1));

    view.root()->setProperty("facts", QStringList{"Focus", "2 of 4", "Break next"});
    facts = view.items(QStringLiteral("clockHeroFact"));
    ASSERT_EQ(facts.size(), 3);
    EXPECT_TRUE(colorNear(colorOf(facts[0]), toQColor(NotchPalette::primary), 1));
    EXPECT_TRUE(colorNear(colorOf(facts[1]), toQColor(NotchPalette::secondary), 1));
    EXPECT_TRUE(colorNear(colorOf(facts[2]), toQColor(NotchPalette::secondary), 1));
    EXPECT_EQ(view.item(QStringLiteral("digits"))->property("text").toString(), QStringLiteral("25:00"));
}

TEST(ClockHeroViewTest, ADimmedHeroShowsOnlyWhenItWasUpdated) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    ASSERT_TRUE(view.load(kHero, {{"facts", QStringList{"Focus", "2 of 4"}}, {"dimmedSince", kNow - 300}}))
        << view.errors().toStdString();
    EXPECT_TRUE(view.items(QStringLiteral("clockHeroFact")).isEmpty());
    QQuickItem* updated = view.item(QStringLiteral("clockHeroUpdated"));
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->property("text").toString(), QStringLiteral("Updated 5m ago"));
    EXPECT_TRUE(colorNear(colorOf(updated), toQColor(NotchPalette::tertiary), 1));
}

TEST(ClockHeroViewTest, TheFactsStandBesideTheDigitsAndTheLineBelow) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kHero, {{"facts", QStringList{"Focus"}}})) << view.errors().toStdString();
    const QRectF digits = view.geometry(QStringLiteral("digits"));
    const auto facts = view.items(QStringLiteral("clockHeroFact"));
    ASSERT_EQ(facts.size(), 1);
    const QRectF fact = sceneRect(facts[0]);
    const QRectF line = view.geometry(QStringLiteral("clockHeroLine"));
    const QRectF header = view.geometry(QStringLiteral("header"));
    EXPECT_LT(header.bottom(), digits.top());
    EXPECT_GT(fact.left(), digits.right() + 12 - 0.5);
    EXPECT_NEAR(fact.bottom(), digits.bottom() - 4, 0.5);
    EXPECT_NEAR(line.height(), 3, 0.01);
    EXPECT_NEAR(line.top(), std::max(digits.bottom(), fact.bottom() + 4) + 8, 0.5);
    EXPECT_NEAR(view.item(QStringLiteral("timerLine"))->opacity(), 0.6, 1e-6);
    const QImage image = view.grab();
    EXPECT_GT(litPixels(image, digits), 50) << "the digits draw";
    EXPECT_GT(litPixels(image, fact), 10) << "the fact draws";
}

const QString kRunning = QStringLiteral(R"(
Item {
    id: root
    property real target
    property bool staticRender: false
    width: 120; height: 40
    ViewEnvironment.isStaticRender: staticRender
    TimerClockText { objectName: "digits"; target: root.target; color: "white" }
})");

QString digits(ViewHarness& view) { return view.item(QStringLiteral("digits"))->property("text").toString(); }

TEST(ClockHeroViewTest, ARunningTimerTicksOnWholeSecondsAndStopsAtItsTarget) {
    viewServices().clock.set(kNow);
    const std::size_t waiting = viewServices().scheduler.pendingCount();
    ViewHarness view;
    ASSERT_TRUE(view.load(kRunning, {{"target", kNow + 59.06}})) << view.errors().toStdString();
    EXPECT_EQ(digits(view), QStringLiteral("1:00"));
    viewServices().scheduler.advance(0.05);
    EXPECT_EQ(digits(view), QStringLiteral("1:00"));
    viewServices().scheduler.advance(0.02);
    EXPECT_EQ(digits(view), QStringLiteral("0:59"));
    viewServices().scheduler.advance(58);
    EXPECT_EQ(digits(view), QStringLiteral("0:01"));
    viewServices().scheduler.advance(1.5);
    EXPECT_EQ(digits(view), QStringLiteral("0:00"));
    EXPECT_EQ(viewServices().scheduler.pendingCount(), waiting) << "a finished timer no longer wakes";
}

TEST(ClockHeroViewTest, NothingTicksInAStaticRender) {
    viewServices().clock.set(kNow);
    const std::size_t waiting = viewServices().scheduler.pendingCount();
    ViewHarness view;
    ASSERT_TRUE(view.load(kRunning, {{"target", kNow + 90}, {"staticRender", true}})) << view.errors().toStdString();
    EXPECT_EQ(digits(view), QStringLiteral("1:30"));
    EXPECT_EQ(viewServices().scheduler.pendingCount(), waiting);
}

TEST(ClockHeroViewTest, ThePausedGlyphIsTheSecondaryPauseSymbol) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral("PausedGlyph { size: 14 }"))) << view.errors().toStdString();
    EXPECT_EQ(view.root()->property("symbol").toString(), QStringLiteral("pause.fill"));
    EXPECT_TRUE(colorNear(view.root()->property("color").value<QColor>(), toQColor(NotchPalette::secondary), 1));
    EXPECT_DOUBLE_EQ(view.root()->implicitWidth(), 14);
    const QImage image = view.grab();
    EXPECT_GT(litPixels(image, image.rect()), 10) << "the glyph draws";
}

}  // namespace clock_hero_view_test
}  // namespace nimbril::testing
