// The onboarding's stage as drawn: the waking egg beside the notch, the ear row, and the hello
// beat before and after the hatch, at the stage's widths, in the harness's software renderer.

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/onboarding/first_run/notch_glow.h"
#include "tests/onboarding/first_run_fixture.h"
#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace first_run_views_test {

using Beat = FirstRun::Beat;

class FirstRunViewsTest : public ::testing::Test {
protected:
    // The stage at `beat`, `width` wide, below a 84 × 24 notch; hello comes woken, not hatched.
    bool show(Beat beat, double width, const QString& environment = {}) {
        if (beat == Beat::hello)
            run->wake();
        else
            run->preview(beat, {}, {});
        return harness.load(QStringLiteral("FirstRunView { notchSize: Qt.size(84, 24); width: %1; height: 420; %2 }")
                                .arg(width)
                                .arg(environment),
                            {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(&stage)}});
    }

    testing_first_run::FirstRunWorld world;
    std::unique_ptr<FirstRun> run = world.make({}, true);
    FirstRunStageObject stage{*run};
    ViewHarness harness;
};

TEST_F(FirstRunViewsTest, TheWakingEggRestsTiltedInTheLeftEarInAStaticRender) {
    ASSERT_TRUE(show(Beat::waking, 84 + 92, QStringLiteral("ViewEnvironment.isStaticRender: true")))
        << harness.errors().toStdString();
    QQuickItem* egg = harness.item(QStringLiteral("wakingEgg"));
    ASSERT_NE(egg, nullptr);
    EXPECT_NEAR(egg->width(), 26.4, 1e-9);
    EXPECT_NEAR(egg->height(), 22, 1e-9);
    EXPECT_DOUBLE_EQ(egg->rotation(), -6);
    // In the 40-point slot 6 points in from the stage's left edge.
    const QRectF slot = harness.geometry(QStringLiteral("wakingEgg"));
    EXPECT_NEAR(slot.center().x() - harness.origin().x(), 6 + 20, 0.5);
    EXPECT_EQ(harness.item(QStringLiteral("helloBeat")), nullptr);
    const QImage once = harness.grab();
    EXPECT_EQ(harness.grab(), once) << "nothing moves in a static render";
}

TEST_F(FirstRunViewsTest, TheEggSpotsAreInTheHatchTint) {
    ASSERT_TRUE(show(Beat::hello, 500, QStringLiteral("ViewEnvironment.isStaticRender: true")))
        << harness.errors().toStdString();
    const QRectF egg = harness.geometry(QStringLiteral("crackedEgg"));
    ASSERT_EQ(egg.size(), QSizeF(84, 70));
    // Row 2, column 5 of the cracked egg is a spot; row 4, column 2 its crack.
    EXPECT_TRUE(colorNear(harness.colorAt(egg.topLeft() + QPointF(5 * 7 + 3.5, 2 * 7 + 3.5)),
                          toQColor(color(run->hatchTint()))));
    EXPECT_TRUE(colorNear(harness.colorAt(egg.topLeft() + QPointF(2 * 7 + 3.5, 4 * 7 + 3.5)), Qt::black));
    EXPECT_TRUE(colorNear(harness.colorAt(egg.topLeft() + QPointF(1 * 7 + 3.5, 4 * 7 + 3.5)),
                          QColor::fromRgbF(0.98f, 0.95f, 0.88f)));
}

TEST_F(FirstRunViewsTest, HelloHatchesAfterItsWaitAndReportsItsHeight) {
    ASSERT_TRUE(show(Beat::hello, 500)) << harness.errors().toStdString();
    EXPECT_FALSE(run->hatched());
    ViewHarness::wait(50);
    EXPECT_FALSE(run->hatched());
    const auto measured = run->contentHeights().find(Beat::hello);
    ASSERT_NE(measured, run->contentHeights().end());
    EXPECT_DOUBLE_EQ(measured->second, harness.item(QStringLiteral("helloBeat"))->implicitHeight());
    EXPECT_LE(harness.geometry(QStringLiteral("helloIntroduction")).width(), 360);
    ViewHarness::wait(800);
    EXPECT_TRUE(run->hatched());
    EXPECT_TRUE(run->layout().placedKeys().contains("builtin.pip"));
    // The pet shows beside the notch once placed.
    // (A Repeater's items have no object parent: they are found through the item tree.)
    const auto pets = harness.items(QStringLiteral("stageEarsPet"));
    ASSERT_EQ(pets.size(), 1);
    EXPECT_TRUE(pets.front()->isVisible());
    EXPECT_EQ(pets.front()->height(), 15);
    // Left of the notch's 84 + 20 point gap.
    EXPECT_LE(harness.geometry(QStringLiteral("stageEarsLeft")).right() - harness.origin().x(), 250 - 52);
}

TEST_F(FirstRunViewsTest, NiceToMeetYouHatchesAtOnceAndMovesOn) {
    ASSERT_TRUE(show(Beat::hello, 500)) << harness.errors().toStdString();
    const QRectF button = harness.geometry(QStringLiteral("firstRunContinue"));
    ASSERT_FALSE(button.isEmpty());
    EXPECT_EQ(button.height(), 36);
    harness.click(button.center());
    EXPECT_TRUE(run->hatched());
    EXPECT_EQ(run->beat(), Beat::dress);
    ViewHarness::wait(800);
    EXPECT_EQ(world.sounds.size(), 0u) << "a quiet onboarding plays nothing";
}

TEST_F(FirstRunViewsTest, SkipSetupEndsTheOnboarding) {
    ASSERT_TRUE(show(Beat::hello, 500)) << harness.errors().toStdString();
    harness.click(harness.geometry(QStringLiteral("firstRunSkipSetup")).center());
    EXPECT_TRUE(run->isOver());
}

TEST_F(FirstRunViewsTest, TheHatchedPetStandsAmongFourStarsAndTwoShells) {
    run->wake();
    run->hatch();
    ASSERT_TRUE(show(Beat::hello, 500, QStringLiteral("ViewEnvironment.isStaticRender: true")))
        << harness.errors().toStdString();
    EXPECT_EQ(harness.items(QStringLiteral("twinkle")).size(), 4);
    EXPECT_EQ(harness.geometry(QStringLiteral("hatchedPet")).height(), 78);
    QQuickItem* egg = harness.item(QStringLiteral("crackedEgg"));
    EXPECT_TRUE(!egg || !egg->isVisible());
    // The first star's middle cell, 3-point cells at (−74, −30) from the hatch area's centre.
    const QPointF centre = harness.geometry(QStringLiteral("hatchArea")).center();
    EXPECT_TRUE(colorNear(harness.colorAt(centre + QPointF(-74, -30)), QColor::fromRgbF(1.0f, 0.86f, 0.38f)));
    const QImage once = harness.grab();
    EXPECT_EQ(harness.grab(), once);
}

TEST_F(FirstRunViewsTest, AnEarShowsItsFirstFourItemsEachAsItsSymbolOrThePet) {
    NotchLayout layout;
    for (const char* key : {"builtin.pip", "builtin.timer", "builtin.calendar", "builtin.battery", "builtin.weather"})
        layout.left.push_back(EarItem{key});
    layout.right.push_back(EarItem{"builtin.timer"});
    world.layouts.replace(layout);
    ASSERT_TRUE(show(Beat::dress, 640, QStringLiteral("ViewEnvironment.isStaticRender: true")))
        << harness.errors().toStdString();
    const QVariantList left = stage.leftEar();
    ASSERT_EQ(left.size(), 4);
    EXPECT_EQ(left.back().toMap().value(QStringLiteral("key")).toString(), QStringLiteral("builtin.battery"));
    EXPECT_EQ(left.front().toMap().value(QStringLiteral("pet")).toBool(), true);
    EXPECT_EQ(left[1].toMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("timer"));
    EXPECT_EQ(stage.rightEar().size(), 1);
    // One slot an item, four on the left and one on the right; only the pet shows its sprite.
    EXPECT_EQ(harness.items(QStringLiteral("stageEarsPet")).size(), 5);
    int pets = 0;
    for (QQuickItem* pet : harness.items(QStringLiteral("stageEarsPet"))) pets += pet->isVisible();
    EXPECT_EQ(pets, 1);
}

// The glow around a 120 × 32 notch drawn black over it, as the notch view lays them.
class NotchGlowViewTest : public ::testing::Test {
protected:
    bool show(double intensity, const QString& extra = {}) {
        return harness.load(QStringLiteral("Item { width: 360; height: 152; "
                                           "NotchGlow { objectName: 'glow'; outlineWidth: 120; outlineHeight: 32; "
                                           "width: 360; height: 152; intensity: %1; %2 } "
                                           "NotchShapeFill { x: 120; width: 120; height: 32; color: 'black' } }")
                                .arg(intensity)
                                .arg(extra));
    }
    // How far apart the strongest and weakest channel are: grey has none.
    static int colourfulness(const QColor& c) {
        return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
    }
    NotchGlow* glow() { return qobject_cast<NotchGlow*>(harness.item(QStringLiteral("glow"))); }

    ViewHarness harness{1, Qt::black};
};

TEST_F(NotchGlowViewTest, TheRimAndHazeGlowInColourBelowAndBesideTheNotch) {
    ASSERT_TRUE(show(1)) << harness.errors().toStdString();
    // Just under the notch's bottom edge, in the rim; further down and out, the fainter haze.
    const QColor rim = harness.colorAtRoot({180, 35});
    const QColor haze = harness.colorAtRoot({180, 52});
    EXPECT_GT(colourfulness(rim), 60) << rim.name().toStdString();
    EXPECT_GT(colourfulness(haze), 10) << haze.name().toStdString();
    EXPECT_GT(rim.value(), haze.value());
    EXPECT_TRUE(colorNear(harness.colorAtRoot({180, 16}), Qt::black)) << "the notch lies over it";
    EXPECT_TRUE(colorNear(harness.colorAtRoot({5, 140}), Qt::black)) << "the glow fades out before the canvas ends";
}

TEST_F(NotchGlowViewTest, NoIntensityDrawsNothing) {
    ASSERT_TRUE(show(0)) << harness.errors().toStdString();
    const QImage image = harness.grab();
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) ASSERT_TRUE(colorNear(image.pixelColor(x, y), Qt::black));
}

TEST_F(NotchGlowViewTest, ThePictureIsDrawnAgainOnlyWhenTheTurnSteps) {
    ASSERT_TRUE(show(1)) << harness.errors().toStdString();
    harness.grab();
    NotchGlow* item = glow();
    ASSERT_NE(item, nullptr);
    const int drawn = item->drawnCount();
    EXPECT_EQ(drawn, 1);
    const QColor before = harness.colorAtRoot({150, 35});
    item->setPhase(0.001);  // within the first 4-degree step
    harness.grab();
    EXPECT_EQ(item->drawnCount(), drawn);
    item->setPhase(0.5);
    const QColor turned = harness.colorAtRoot({150, 35});
    EXPECT_EQ(item->drawnCount(), drawn + 1);
    EXPECT_NE(turned.rgb(), before.rgb()) << "half a turn later another colour lies under the notch";
}

struct TurnCase {
    const char* environment;
    bool turns;
};

class TurningGlowTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurningGlowTest, TurnsOnlyWithFullMotion) {
    ViewHarness harness;
    ASSERT_TRUE(harness.load(QStringLiteral("TurningGlow { outlineWidth: 120; outlineHeight: 32; %1 }")
                                 .arg(QString::fromLatin1(GetParam().environment))))
        << harness.errors().toStdString();
    const QImage once = harness.grab();
    ViewHarness::wait(200);
    auto* glow = qobject_cast<NotchGlow*>(harness.item(QStringLiteral("notchGlow")));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->width(), 360);
    EXPECT_EQ(glow->height(), 152);
    EXPECT_EQ(glow->turnDuration(), 9000);
    EXPECT_EQ(glow->phase() > 0, GetParam().turns);
    if (!GetParam().turns) {
        EXPECT_EQ(harness.grab(), once) << "nothing moves";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TurningGlowTest,
                         ::testing::Values(TurnCase{"", true}, TurnCase{"ViewEnvironment.isStaticRender: true", false},
                                           TurnCase{"ViewEnvironment.reduceMotion: true", false}));

}  // namespace first_run_views_test
}  // namespace nimbril::testing
