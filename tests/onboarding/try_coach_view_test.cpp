// The last beat's coach as drawn: the headline before and after the hot key, the hot key as
// keycaps that light up, the login-item choice and Done, in the harness's software renderer.

#include "app/onboarding/first_run/first_run_stage_object.h"
#include "tests/onboarding/first_run_fixture.h"
#include "tests/support/view_harness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace try_coach_view_test {

using Beat = FirstRun::Beat;

class TryCoachViewTest : public ::testing::Test {
protected:
    // The coach at the last beat, with this hot key (none when unset), in a static render.
    bool show(std::optional<std::string> hotKey) {
        run->preview(Beat::tryIt, {}, {});
        stage.setHotKey(hotKey);
        return harness.load(QStringLiteral("TryCoach { ViewEnvironment.isStaticRender: true }"),
                            {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(&stage)}});
    }
    bool shows(const char* name) {
        QQuickItem* found = harness.item(QString::fromLatin1(name));
        return found && found->isVisible() && found->opacity() > 0;
    }
    // A spot on the first keycap's face, clear of its label.
    QColor firstKeycapFace() {
        // (A Repeater's items have no object parent: they are found through the item tree.)
        const auto caps = harness.items(QStringLiteral("tryCoachKeycap"));
        if (caps.isEmpty()) return {};
        return harness.colorAt(caps.front()->mapToScene(QPointF(3.5, caps.front()->height() / 2)));
    }

    testing_first_run::FirstRunWorld world;
    std::unique_ptr<FirstRun> run = world.make({}, true);
    FirstRunStageObject stage{*run};
    ViewHarness harness;
};

TEST_F(TryCoachViewTest, WithoutAHotKeyItSaysHoverAndDrawsNoKeycaps) {
    ASSERT_TRUE(show(std::nullopt)) << harness.errors().toStdString();
    EXPECT_TRUE(shows("tryCoachHeadline"));
    EXPECT_EQ(harness.item(QStringLiteral("tryCoachHeadline"))->property("text").toString(),
              QStringLiteral("That\u2019s your notch."));
    EXPECT_TRUE(shows("tryCoachHover"));
    EXPECT_FALSE(shows("tryCoachKeys"));
    EXPECT_TRUE(harness.items(QStringLiteral("tryCoachKeycap")).isEmpty());
    EXPECT_EQ(harness.geometry(QStringLiteral("tryCoachCard")).width(), 420);
}

TEST_F(TryCoachViewTest, TheHotKeyIsACapPerModifierThenPerLetterOfItsName) {
    ASSERT_TRUE(show("Super+Ctrl+Space")) << harness.errors().toStdString();
    EXPECT_FALSE(shows("tryCoachHover"));
    const auto caps = harness.items(QStringLiteral("tryCoachKeycap"));
    QStringList labels;
    for (QQuickItem* cap : caps) {
        labels << cap->property("label").toString();
        EXPECT_GE(cap->width(), 26);
        EXPECT_GE(cap->height(), 26);
    }
    EXPECT_EQ(labels, (QStringList{"Super", "Ctrl", "S", "p", "a", "c", "e"}));
    // Every cap stays on the card, wrapping if it must.
    const QRectF card = harness.geometry(QStringLiteral("tryCoachCard"));
    for (QQuickItem* cap : caps) {
        const QPointF corner = cap->mapToScene(QPointF(cap->width(), cap->height()));
        EXPECT_LE(corner.x(), card.right() - 18);
    }
}

TEST_F(TryCoachViewTest, UsingTheHotKeyLightsTheCapsAndSaysYouveGotIt) {
    ASSERT_TRUE(show("Super+Ctrl+B")) << harness.errors().toStdString();
    EXPECT_EQ(stage.coachSprite().toStdString(), run->look().spriteName("pip.cheer"));
    const QColor unlit = firstKeycapFace();
    EXPECT_LT(unlit.lightness(), 80) << "white at 16 % over black";
    EXPECT_GT(unlit.lightness(), 20);
    const QImage before = harness.grab();
    EXPECT_EQ(harness.grab(), before) << "nothing moves in a static render";

    run->notedHotkey();
    EXPECT_TRUE(colorNear(firstKeycapFace(), Qt::white));
    EXPECT_FALSE(shows("tryCoachHeadline"));
    ASSERT_TRUE(shows("tryCoachGotIt"));
    EXPECT_EQ(harness.item(QStringLiteral("tryCoachGotIt"))->property("text").toString(),
              QStringLiteral("You\u2019ve got it."));
    EXPECT_EQ(stage.coachSprite().toStdString(), run->look().spriteName("pip.love"));
    EXPECT_EQ(harness.item(QStringLiteral("tryCoachPet"))->property("name").toString(), stage.coachSprite());
}

struct DoneCase {
    const char* name;
    bool untick;
    bool loginOnOrPending;
    int enables;
};

class TryCoachDoneTest : public TryCoachViewTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(TryCoachDoneTest, EndsTheOnboardingTurningTheLoginItemOnOnlyWhenOffAndChosen) {
    world.loginOnOrPending = GetParam().loginOnOrPending;
    ASSERT_TRUE(show(std::nullopt)) << harness.errors().toStdString();
    EXPECT_TRUE(run->opensAtLogin()) << "the box starts ticked";
    if (GetParam().untick) {
        harness.click(harness.geometry(QStringLiteral("tryCoachLogin")).center());
        ASSERT_FALSE(run->opensAtLogin());
    }
    EXPECT_EQ(world.loginEnables, 0) << "only Done touches the login item";
    const QRectF done = harness.geometry(QStringLiteral("firstRunDone"));
    EXPECT_EQ(done.height(), 36);
    harness.click(done.center());
    EXPECT_TRUE(run->isOver());
    EXPECT_EQ(world.completed, 1);
    EXPECT_EQ(world.loginEnables, GetParam().enables);
}

INSTANTIATE_TEST_SUITE_P(Cases, TryCoachDoneTest,
                         ::testing::Values(DoneCase{"offAndChosen", false, false, 1},
                                           DoneCase{"onOrWaitingForApproval", false, true, 0},
                                           DoneCase{"notChosen", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace try_coach_view_test
}  // namespace nimbril::testing
