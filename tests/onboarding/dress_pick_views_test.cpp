// The dress and pick beats as drawn on the stage, in the harness's software renderer: the
// dress grid's fixed height, its tabs, swatches and buttons, the name, and the pick tiles
// with their marks, borders and live glances.

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "tests/onboarding/first_run_fixture.h"
#include "tests/support/view_harness.h"

#include <QAccessible>
#include <QQmlProperty>

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace dress_pick_views_test {

using Beat = FirstRun::Beat;
using Slot = FirstRun::DressSlot;
using ID = FirstRunPick::ID;

constexpr const char* kStatic = "ViewEnvironment.isStaticRender: true";

QAccessibleInterface* reached(QAccessibleInterface* from, QObject* object, int depth = 0) {
    if (!from || depth > 40) return nullptr;
    if (from->object() == object) return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QAccessibleInterface* found = reached(from->child(i), object, depth + 1)) return found;
    return nullptr;
}

class DressPickViewsTest : public ::testing::Test {
protected:
    bool show(Beat beat, const QString& environment = {}) {
        run->preview(beat, {}, {});
        const double width = beat == Beat::dress ? 640 : 700;
        return harness.load(QStringLiteral("FirstRunView { notchSize: Qt.size(84, 24); width: %1; height: 480; %2 }")
                                .arg(width)
                                .arg(environment),
                            {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(&stage)}});
    }
    QQuickItem* visible(const QString& name) {
        for (QQuickItem* item : harness.items(name))
            if (item->isVisible()) return item;
        return nullptr;
    }
    QRectF box(QQuickItem* item) { return item ? QRectF(item->mapToScene(QPointF(0, 0)), item->size()) : QRectF(); }
    QString spoken(QQuickItem* item) {
        QAccessibleInterface* found = reached(QAccessible::queryAccessibleInterface(&harness.window()), item);
        return found ? found->text(QAccessible::Name) : QString();
    }
    std::optional<IconTint> petTint() {
        const auto& appearance = run->layout().appearance;
        const auto pet = appearance.find("builtin.pip");
        if (pet == appearance.end()) return std::nullopt;
        return pet->second.tint;
    }

    testing_first_run::FirstRunWorld world;
    std::unique_ptr<FirstRun> run = world.make({}, true);
    FirstRunStageObject stage{*run};
    ViewHarness harness;
};

// Dress

TEST_F(DressPickViewsTest, TheOptionGridIs122HighForEveryTab) {
    ASSERT_TRUE(show(Beat::dress, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    ASSERT_NE(harness.item(QStringLiteral("dressBeat")), nullptr);
    struct Case {
        Slot slot;
        const char* tab;
        int options;
        int rows;
    };
    for (const Case c : {Case{Slot::hat, "dressTab_hat", 10, 2}, Case{Slot::eyes, "dressTab_eyes", 6, 2},
                         Case{Slot::neck, "dressTab_neck", 4, 1}, Case{Slot::look, "dressTab_look", 5, 1},
                         Case{Slot::pattern, "dressTab_pattern", 4, 1}}) {
        // The tab press sets the onboarding's slot; the grid follows.
        harness.click(box(visible(QString::fromLatin1(c.tab))).center());
        ASSERT_EQ(run->dressSlot(), c.slot) << c.tab;
        harness.grab();
        EXPECT_EQ(harness.geometry(QStringLiteral("dressOptionGrid")).height(), 122) << c.tab;
        QList<QQuickItem*> tiles;
        for (QQuickItem* item : harness.item(QStringLiteral("dressOptionLayer"))->childItems())
            if (item->objectName().startsWith(QStringLiteral("dressOption_"))) tiles << item;
        ASSERT_EQ(tiles.size(), c.options) << c.tab;
        EXPECT_FALSE(harness.item(QStringLiteral("dressLeavingLayer"))->isVisible())
            << "nothing fades in a static render";
        double bottom = 0;
        for (QQuickItem* tile : tiles) {
            EXPECT_EQ(tile->height(), 58);
            bottom = std::max(bottom, box(tile).bottom());
        }
        EXPECT_NEAR(bottom - harness.geometry(QStringLiteral("dressOptionGrid")).top(), c.rows == 2 ? 122 : 58, 0.5);
    }
}

TEST_F(DressPickViewsTest, ANewTabCrossFadesWithTheOneItReplaces) {
    ASSERT_TRUE(show(Beat::dress)) << harness.errors().toStdString();
    QQuickItem* current = harness.item(QStringLiteral("dressOptionLayer"));
    QQuickItem* leaving = harness.item(QStringLiteral("dressLeavingLayer"));
    ASSERT_TRUE(current && leaving);
    EXPECT_FALSE(leaving->isVisible());
    ViewHarness::wait(1000);  // the beat's own arrival on the stage
    harness.click(box(visible(QStringLiteral("dressTab_neck"))).center());
    ASSERT_EQ(run->dressSlot(), Slot::neck);
    // Both grids stand while the hats fade out under the neck pieces coming in.
    ViewHarness::wait(60);
    harness.grab();
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_EQ(leaving->childItems().size(), 10 + 1) << "the ten hats and their repeater";
    EXPECT_EQ(current->childItems().size(), 4 + 1);
    EXPECT_LT(current->opacity(), 1);
    EXPECT_FALSE(leaving->isEnabled()) << "the leaving grid takes no presses";
    ViewHarness::wait(1500);
    EXPECT_FALSE(leaving->isVisible());
    EXPECT_DOUBLE_EQ(current->opacity(), 1);
}

TEST_F(DressPickViewsTest, TabsCarryADotForEveryPartThePetWears) {
    run->dress(PipLook{PipLook::Form::Cat, PipLook::Hat::Crown, {}, {}, {}});
    world.layouts.replace([] {
        NotchLayout layout;
        layout.appearance["builtin.pip"].tint = IconTint::Orange;
        return layout;
    }());
    ASSERT_TRUE(show(Beat::dress, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    std::vector<bool> dots;
    for (QQuickItem* dot : harness.items(QStringLiteral("dressTabDot"))) dots.push_back(dot->isVisible());
    EXPECT_EQ(dots, (std::vector<bool>{true, false, false, true, false}));
    // In the pet's colour, the tab's text beside it.
    QQuickItem* hatDot = harness.items(QStringLiteral("dressTabDot")).front();
    EXPECT_TRUE(colorNear(harness.colorAt(box(hatDot).center()), toQColor(color(IconTint::Orange)), 30))
        << harness.colorAt(box(hatDot).center()).name().toStdString();
}

TEST_F(DressPickViewsTest, NothingShowsAsNoneAndIsSpokenAsNothing) {
    ASSERT_TRUE(show(Beat::dress, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    QQuickItem* nothing = visible(QStringLiteral("dressOption_nothing"));
    ASSERT_NE(nothing, nullptr);
    QQuickItem* text = nullptr;
    for (QQuickItem* item : harness.items(QStringLiteral("dressOptionText")))
        if (item->parentItem()->parentItem() == nothing) text = item;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("None"));
    EXPECT_EQ(spoken(nothing), QStringLiteral("Nothing"));
    EXPECT_EQ(spoken(visible(QStringLiteral("dressOption_tophat"))), QStringLiteral("Top Hat"));
    EXPECT_EQ(spoken(visible(QStringLiteral("dressSwatch_mint"))), QStringLiteral("Mint"));
}

TEST_F(DressPickViewsTest, PlainIsDisabledForTheDefaultLookWhateverTheColour) {
    world.layouts.replace([] {
        NotchLayout layout;
        layout.appearance["builtin.pip"].tint = IconTint::Pink;
        return layout;
    }());
    ASSERT_TRUE(show(Beat::dress)) << harness.errors().toStdString();
    QQuickItem* plain = harness.item(QStringLiteral("dressPlain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_DOUBLE_EQ(plain->opacity(), 0.4);
    harness.click(harness.geometry(QStringLiteral("dressPlain")).center());
    EXPECT_EQ(world.builtins.writes.size(), 0u) << "a disabled Plain dresses nothing";

    // A hat makes it active; pressing it takes every part back and keeps the colour.
    harness.click(box(visible(QStringLiteral("dressOption_wizard"))).center());
    EXPECT_EQ(run->look().hat, PipLook::Hat::Wizard);
    EXPECT_EQ((std::vector<std::string>(world.builtins.writes.end() - 5, world.builtins.writes.end())),
              (std::vector<std::string>{"form", "hat", "eyes", "neck", "pattern"}));
    harness.grab();
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_DOUBLE_EQ(plain->opacity(), 1);
    harness.click(harness.geometry(QStringLiteral("dressPlain")).center());
    EXPECT_EQ(run->look(), PipLook{});
    EXPECT_EQ(petTint(), IconTint::Pink);
    harness.grab();
    EXPECT_FALSE(plain->isEnabled());
}

TEST_F(DressPickViewsTest, SurpriseMeDrawsALookAndOneOfTwelveTints) {
    ASSERT_TRUE(show(Beat::dress)) << harness.errors().toStdString();
    world.randomPick = 3;
    harness.click(harness.geometry(QStringLiteral("dressSurprise")).center());
    EXPECT_EQ(world.randomRange, 12u) << "the tint is drawn last, over all twelve";
    EXPECT_EQ(run->look(), (PipLook{PipLook::Form::Ghost, PipLook::Hat::Partyhat, PipLook::Eyes::Hearts,
                                    PipLook::Neck::Bling, PipLook::Pattern::Rainbow}));
    EXPECT_EQ(petTint(), IconTint::Indigo);
    // The first of everything: the default look and white, so Plain is off and white is ringed.
    world.randomPick = 0;
    harness.click(harness.geometry(QStringLiteral("dressSurprise")).center());
    EXPECT_EQ(run->look(), PipLook{});
    EXPECT_EQ(petTint(), std::nullopt);
    harness.grab();
    EXPECT_FALSE(harness.item(QStringLiteral("dressPlain"))->isEnabled());
    EXPECT_EQ(stage.property("petTint"), QVariant(stage.petTint()));
}

TEST_F(DressPickViewsTest, TheChosenSwatchIsRingedAndAPressStoresItsTint) {
    ASSERT_TRUE(show(Beat::dress, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    // The hatch gave the pet its colour; white is no colour at all.
    run->tint(IconTint::White);
    harness.grab();
    const QRectF white = box(visible(QStringLiteral("dressSwatch_white")));
    const QRectF mint = box(visible(QStringLiteral("dressSwatch_mint")));
    // The ring's 2-point stroke lies 1.5 to 3.5 points outside the 16-point circle: on the left
    // edge of the swatch, half a point in from its 0.5-point margin.
    const QPointF ringSpot(1.5, 12);
    EXPECT_TRUE(colorNear(harness.colorAt(white.topLeft() + ringSpot), QColor::fromRgbF(0.95f, 0.95f, 0.95f), 40))
        << harness.colorAt(white.topLeft() + ringSpot).name().toStdString();
    EXPECT_TRUE(colorNear(harness.colorAt(mint.topLeft() + ringSpot), Qt::black, 20));
    harness.click(mint.center());
    EXPECT_EQ(petTint(), IconTint::Mint);
    EXPECT_TRUE(colorNear(harness.colorAt(mint.topLeft() + ringSpot), QColor::fromRgbF(0.95f, 0.95f, 0.95f), 40));
    EXPECT_TRUE(colorNear(harness.colorAt(white.topLeft() + ringSpot), Qt::black, 20));
    // White clears the stored tint again.
    harness.click(white.center());
    EXPECT_EQ(petTint(), std::nullopt);
}

TEST_F(DressPickViewsTest, TheNameIsLoadedWhenShownAndSavedOnEveryChange) {
    world.builtins.values[{"builtin.pip", "name"}] = std::string("  Biscuit ");
    ASSERT_TRUE(show(Beat::dress)) << harness.errors().toStdString();
    QQuickItem* field = harness.item(QStringLiteral("dressNameField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("  Biscuit "));
    // Loading saves it again, trimmed.
    EXPECT_EQ(world.builtins.values.at({"builtin.pip", "name"}), PreferenceValue(std::string("Biscuit")));
    EXPECT_FALSE(harness.item(QStringLiteral("dressNamePencil"))->isVisible());

    harness.click(harness.geometry(QStringLiteral("dressNameField")).center());
    ASSERT_TRUE(field->hasActiveFocus());
    harness.key(Qt::Key_End);
    harness.key(Qt::Key_Exclam);
    EXPECT_EQ(world.builtins.values.at({"builtin.pip", "name"}), PreferenceValue(std::string("Biscuit !")));
    // Cleared, the name is removed; the pencil waits until the field lets go of the focus.
    for (int i = 0; i < 12; ++i) harness.key(Qt::Key_Backspace);
    EXPECT_FALSE(world.builtins.values.contains({"builtin.pip", "name"}));
    EXPECT_FALSE(harness.item(QStringLiteral("dressNamePencil"))->isVisible());
    harness.key(Qt::Key_Return);
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(harness.item(QStringLiteral("dressNamePencil"))->isVisible());
    EXPECT_EQ(run->beat(), Beat::dress) << "Return in the field only ends the editing";
}

TEST_F(DressPickViewsTest, AStaticRenderShowsPipAndDrawsTheSameTwice) {
    world.builtins.values[{"builtin.pip", "name"}] = 7.0;
    ASSERT_TRUE(show(Beat::dress, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    ASSERT_NE(harness.item(QStringLiteral("dressNameField")), nullptr);
    EXPECT_FALSE(harness.item(QStringLiteral("dressNameField"))->isVisible()) << "not editable";
    bool showsPip = false;
    for (QQuickItem* item : harness.item(QStringLiteral("dressName"))->childItems())
        showsPip |= item->isVisible() && item->property("text").toString() == QStringLiteral("Pip");
    EXPECT_TRUE(showsPip);
    EXPECT_TRUE(harness.item(QStringLiteral("dressNamePencil"))->isVisible());
    EXPECT_TRUE(world.builtins.writes.empty()) << "a static render saves nothing";
    const QImage once = harness.grab();
    EXPECT_EQ(harness.grab(), once);
}

// Pick

TEST_F(DressPickViewsTest, TwelveTilesAtLeast74HighWithTheLegendAlwaysShown) {
    ASSERT_TRUE(show(Beat::pick, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    int tiles = 0;
    for (const auto& pick : run->picks()) {
        QQuickItem* tile = visible(QStringLiteral("pickTile_") + QString::fromUtf8(rawValue(pick.id)));
        ASSERT_NE(tile, nullptr) << rawValue(pick.id);
        EXPECT_GE(tile->height(), 74);
        ++tiles;
    }
    EXPECT_EQ(tiles, 12);
    // Nothing was found, and the legend is there all the same.
    for (QQuickItem* dot : harness.items(QStringLiteral("pickFoundDot"))) EXPECT_FALSE(dot->isVisible());
    EXPECT_TRUE(harness.item(QStringLiteral("pickLegend"))->isVisible());
    EXPECT_EQ(harness.item(QStringLiteral("pickLegend"))->property("text").toString(),
              QStringLiteral("Already on this computer"));
    EXPECT_EQ(harness.item(QStringLiteral("firstRunSkipSetup"))->property("title").toString(),
              QStringLiteral("Skip Setup"));
    const QImage once = harness.grab();
    EXPECT_EQ(harness.grab(), once);
}

TEST_F(DressPickViewsTest, APressChoosesATileLightsItsBorderAndTurnsTheFooterToContinue) {
    ASSERT_TRUE(show(Beat::pick, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    QQuickItem* timer = visible(QStringLiteral("pickTile_timer"));
    ASSERT_NE(timer, nullptr);
    QQuickItem* button = harness.item(QStringLiteral("firstRunContinue"));
    EXPECT_EQ(button->property("title").toString(), QStringLiteral("Just Pip for now"));
    // The border's 1-point line on the tile's left edge, halfway down.
    const QPointF border = box(timer).topLeft() + QPointF(0.5, timer->height() / 2);
    const QColor fill = harness.colorAt(border + QPointF(6, 0));
    EXPECT_TRUE(colorNear(harness.colorAt(border), fill, 6)) << "unchosen: no border";

    harness.click(box(timer).center());
    EXPECT_TRUE(run->chosen().contains(ID::timer));
    EXPECT_TRUE(run->layout().placedKeys().contains("builtin.timer"));
    harness.grab();
    EXPECT_EQ(button->property("title").toString(), QStringLiteral("Continue"));
    // White at 45 % over the chosen fill (white at 12 % over black).
    const QColor lit = over(QColor::fromRgbF(1, 1, 1, 0.45f), over(QColor::fromRgbF(1, 1, 1, 0.12f), Qt::black));
    EXPECT_TRUE(colorNear(harness.colorAt(border), lit, 20)) << harness.colorAt(border).name().toStdString();
    EXPECT_TRUE(
        colorNear(harness.colorAt(border + QPointF(6, 0)), over(QColor::fromRgbF(1, 1, 1, 0.12f), Qt::black), 8));
    EXPECT_EQ(spoken(timer), QStringLiteral("Focus timer. Start one from the notch"));

    // A second press takes it out again, and its placed source with it.
    harness.click(box(timer).center());
    EXPECT_FALSE(run->chosen().contains(ID::timer));
    EXPECT_FALSE(run->layout().placedKeys().contains("builtin.timer"));
    harness.grab();
    EXPECT_EQ(button->property("title").toString(), QStringLiteral("Just Pip for now"));
    EXPECT_TRUE(colorNear(harness.colorAt(border), fill, 6));
}

TEST_F(DressPickViewsTest, ATileGlancesAtItsLiveCardOnlyWhilePlacedAndNotEmpty) {
    world.addCard("builtin.timer", VeskState::Running);
    ASSERT_TRUE(show(Beat::pick, QString::fromLatin1(kStatic))) << harness.errors().toStdString();
    const auto glancing = [&](const QString& tile) {
        QQuickItem* found = visible(QStringLiteral("pickTile_") + tile);
        for (QQuickItem* glance : harness.items(QStringLiteral("pickGlance")))
            for (QQuickItem* up = glance; up; up = up->parentItem())
                if (up == found) return true;
        return false;
    };
    EXPECT_FALSE(glancing(QStringLiteral("timer"))) << "a card of a source not placed shows nothing";
    harness.click(box(visible(QStringLiteral("pickTile_timer"))).center());
    harness.grab();
    EXPECT_TRUE(glancing(QStringLiteral("timer")));
    EXPECT_FALSE(glancing(QStringLiteral("weather")));

    // A new card of a placed source reaches its tile as the store changes.
    run->place({"builtin.weather"});
    harness.grab();
    EXPECT_FALSE(glancing(QStringLiteral("weather")));
    world.addCard("builtin.weather", VeskState::Empty);
    run->sourcesChanged();
    harness.grab();
    EXPECT_FALSE(glancing(QStringLiteral("weather"))) << "an empty card shows the pick's symbol";
    world.addCard("builtin.weather", VeskState::Success);
    run->sourcesChanged();
    harness.grab();
    EXPECT_TRUE(glancing(QStringLiteral("weather")));
}

TEST_F(DressPickViewsTest, FoundPicksCarryTheGreenDot) {
    FirstRunPick::Findings findings;
    findings.musicApp = "Spotify";
    run = world.make(findings, true);
    FirstRunStageObject found{*run};
    run->preview(Beat::pick, {}, {});
    ASSERT_TRUE(harness.load(QStringLiteral("FirstRunView { notchSize: Qt.size(84, 24); width: 700; height: 480; %1 }")
                                 .arg(QString::fromLatin1(kStatic)),
                             {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(&found)}}))
        << harness.errors().toStdString();
    QQuickItem* music = visible(QStringLiteral("pickTile_music"));
    ASSERT_NE(music, nullptr);
    int dots = 0;
    for (QQuickItem* dot : harness.items(QStringLiteral("pickFoundDot"))) {
        if (!dot->isVisible()) continue;
        ++dots;
        EXPECT_TRUE(colorNear(harness.colorAt(box(dot).center()), QColor::fromRgbF(0.42f, 0.86f, 0.54f), 12));
    }
    EXPECT_EQ(dots, 1);
}

TEST_F(DressPickViewsTest, JustPipForNowGoesOnWithNothingToConnect) {
    ASSERT_TRUE(show(Beat::pick)) << harness.errors().toStdString();
    harness.click(harness.geometry(QStringLiteral("firstRunContinue")).center());
    EXPECT_EQ(run->beat(), Beat::tryIt);
}

TEST_F(DressPickViewsTest, SkipSetupEndsTheOnboardingFromThePicks) {
    ASSERT_TRUE(show(Beat::pick)) << harness.errors().toStdString();
    harness.click(harness.geometry(QStringLiteral("firstRunSkipSetup")).center());
    EXPECT_TRUE(run->isOver());
}

}  // namespace dress_pick_views_test
}  // namespace nimbril::testing
