// The connect step as drawn in the stage, in the harness's software renderer: the store
// chooser, the waiting, checking, slow, failing and working cards, the agents' rows and the
// access line. NIMBRIL_VIEW_SNAPSHOTS=<folder> keeps each state as a PNG.

#include "app/onboarding/first_run/connect_step_object.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "tests/onboarding/first_run_fixture.h"
#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace connect_views_test {

using Beat = FirstRun::Beat;
using ID = FirstRunPick::ID;
using Kind = PreferenceDefinition::Kind;

const QColor kGreen = QColor::fromRgbF(0.42f, 0.86f, 0.54f);
const QColor kRed = QColor::fromRgbF(1.0f, 0.39f, 0.36f);

PreferenceDefinition option(std::string name, std::string title, Kind type = Kind::textfield) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = type;
    definition.required = true;
    return definition;
}

VeskPtr card(const std::string& source, VeskState state, std::vector<VeskAction> actions = {}) {
    Vesk vesk;
    vesk.source.id = source;
    vesk.source.title = "Vercel";
    vesk.payload.id = "deploys";
    vesk.payload.title = "Deploys";
    vesk.payload.state = state;
    vesk.payload.actions = std::move(actions);
    vesk.payload.content = StatContent{TypedValue::text("3 live"), {}, {}, {}, {}};
    return std::make_shared<const Vesk>(std::move(vesk));
}

bool sameHue(const QColor& pixel, const QColor& color) {
    if (pixel.hsvSaturationF() < 0.3f || pixel.valueF() < 0.5f) return false;
    const float apart = std::abs(pixel.hsvHueF() - color.hsvHueF());
    return std::min(apart, 1 - apart) < 0.03f;
}

class ConnectViewsTest : public ::testing::Test {
protected:
    ConnectViewsTest() {
        for (const auto& [id, title] : std::vector<std::pair<std::string, std::string>>{
                 {"dev.nimbril.stripe", "Stripe"},
                 {"dev.nimbril.paddle", "Paddle"},
                 {"dev.nimbril.lemon-squeezy", "Lemon Squeezy Merchant Of Record"},
                 {"dev.nimbril.polar", "Polar"},
                 {"dev.nimbril.gumroad", "Gumroad"},
                 {"dev.nimbril.shopify", "Shopify"},
                 {"dev.nimbril.dodo", "Dodo Payments"}})
            world.install(id, title, {option("apiKey", "API key", Kind::password)});
        auto& vercel = world.install("dev.nimbril.vercel", "Vercel", {option("token", "Token", Kind::password)});
        vercel.manifest.access = ServiceAccess{
            "Deploys",
            std::nullopt,
            {ServiceAccess::Way{"Team token", "account", "Team owners see the token in the team's settings.",
                                "An owner approves it.", "token"}},
            std::nullopt};
    }

    // A new onboarding with these findings, and the objects its views read.
    void begin(FirstRunPick::Findings findings = {}) {
        stage.reset();
        step.reset();
        run = world.make(std::move(findings), true);
        step = std::make_unique<ConnectStepObject>(*run, viewServices().scheduler);
        stage = std::make_unique<FirstRunStageObject>(*run);
        stage->setConnectStep(step.get());
    }
    // The stage at the connect beat with `queue`, 640 wide, drawn still.
    bool show(std::vector<ID> queue) {
        run->preview(Beat::connect, {}, queue);
        return harness.load(QStringLiteral("FirstRunView { notchSize: Qt.size(84, 24); width: 640; height: 480; "
                                           "ViewEnvironment.isStaticRender: true }"),
                            {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(stage.get())}});
    }
    // The Vercel pick with its token stored and its card placed.
    void placedVercel() {
        world.extensions.values[{"dev.nimbril.vercel", "token"}] = std::string("t");
        run->place({"dev.nimbril.vercel"});
    }
    bool visible(const char* name) {
        QQuickItem* found = harness.item(QString::fromLatin1(name));
        return found && found->isVisible();
    }
    // An item that a Repeater made, found through the item tree (it has no object parent).
    QQuickItem* inForm(const char* name) {
        const auto found = harness.items(QString::fromLatin1(name));
        return found.isEmpty() ? nullptr : found.front();
    }
    QString text(const char* name) {
        QQuickItem* found = harness.item(QString::fromLatin1(name));
        return found ? found->property("text").toString() : QString();
    }
    // Whether some pixel of the named item has the hue of `color`, strongly enough to tell it
    // (thin text is blended with the black behind it at its edges).
    // Looked for over a second: what has just appeared may still be fading in.
    bool shows(const char* name, const QColor& color) {
        for (int look = 0; look < 20; ++look) {
            const QRectF area = harness.geometry(QString::fromLatin1(name));
            const QImage image = harness.grab();
            for (double y = area.top(); y < area.bottom(); y += 1)
                for (double x = area.left(); x < area.right(); x += 1)
                    if (sameHue(image.pixelColor(QPoint(int(x), int(y))), color)) return true;
            ViewHarness::wait(50);
        }
        return false;
    }

    testing_first_run::FirstRunWorld world;
    std::unique_ptr<FirstRun> run;
    std::unique_ptr<ConnectStepObject> step;
    std::unique_ptr<FirstRunStageObject> stage;
    ViewHarness harness;

    void SetUp() override { begin(); }
};

TEST_F(ConnectViewsTest, TheStoreChooserShowsSevenStoresInThreeColumnsAndChoosesWhereClicked) {
    ASSERT_TRUE(show({ID::stripe})) << harness.errors().toStdString();
    EXPECT_EQ(text("connectTitle"), QStringLiteral("Where do you sell?"));
    const auto tiles = harness.items(QStringLiteral("storeTile"));
    ASSERT_EQ(tiles.size(), 7);
    std::set<int> columns;
    for (QQuickItem* tile : tiles) columns.insert(int(tile->x()));
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(tiles[6]->y(), tiles[0]->y() + 2 * (40 + 8)) << "one tile on the third row";
    EXPECT_EQ(tiles[0]->height(), 40);
    // A long name shrinks, down to 85 %, and stays on one line.
    const auto names = harness.items(QStringLiteral("storeName"));
    EXPECT_EQ(names[2]->property("minimumPixelSize").toInt(), 11);
    EXPECT_EQ(names[2]->property("lineCount").toInt(), 1);
    EXPECT_TRUE(visible("connectSkip"));
    EXPECT_FALSE(visible("connectAnotherStore"));
    EXPECT_EQ(text("connectWaitingText"), QStringLiteral("Waiting for you"));
    harness.grab();
    // The empty trailing end of the Paddle tile chooses Paddle.
    const QRectF paddle = QRectF(tiles[1]->mapToScene(QPointF(0, 0)), tiles[1]->size());
    harness.click(QPointF(paddle.right() - 4, paddle.center().y()));
    EXPECT_TRUE(run->storeChosen());
    EXPECT_EQ(run->pick(ID::stripe)->sources, std::vector<std::string>{"dev.nimbril.paddle"});
    EXPECT_EQ(text("connectTitle"), QStringLiteral("Connect Paddle"));
    EXPECT_TRUE(visible("connectAnotherStore"));
    harness.grab();
    harness.click(harness.geometry(QStringLiteral("connectAnotherStore")).center());
    EXPECT_FALSE(run->storeChosen());
}

// One store of seven installed. Each tile still reads as its store, says whether it is
// installed, and one that is not, pressed, says why none is there to choose.
TEST_F(ConnectViewsTest, StoresThatAreNotInstalledSaySoAndWhyNoneIsThere) {
    for (const auto store : FirstRunPick::salesStores())
        if (store != "dev.nimbril.paddle") world.installed.erase(std::string(store));
    begin();
    ASSERT_TRUE(show({ID::stripe})) << harness.errors().toStdString();
    const auto names = harness.items(QStringLiteral("storeName"));
    ASSERT_EQ(names.size(), 7);
    QStringList shown;
    for (QQuickItem* name : names) shown << name->property("text").toString();
    EXPECT_EQ(shown,
              (QStringList{"Stripe", "Paddle", "Lemon Squeezy", "Polar", "Gumroad", "Shopify", "Dodo Payments"}));
    int notInstalled = 0;
    for (QQuickItem* line : harness.items(QStringLiteral("storeNotInstalled"))) notInstalled += line->isVisible();
    EXPECT_EQ(notInstalled, 6) << "Paddle alone is installed";
    EXPECT_FALSE(visible("missingStoreNote"));
    harness.grab();

    const auto tiles = harness.items(QStringLiteral("storeTile"));
    harness.click(QRectF(tiles[0]->mapToScene(QPointF(0, 0)), tiles[0]->size()).center());
    EXPECT_FALSE(run->storeChosen());
    ASSERT_TRUE(visible("missingStoreNote"));
    EXPECT_EQ(
        text("missingStoreNote"),
        QStringLiteral("No Stripe extension comes with Nimbril. Choose another store, or skip this pick for now."));
    EXPECT_TRUE(visible("connectSkip"));
    harness.grab();

    // An installed store is chosen as before, and the note goes.
    harness.click(QRectF(tiles[1]->mapToScene(QPointF(0, 0)), tiles[1]->size()).center());
    EXPECT_TRUE(run->storeChosen());
    EXPECT_EQ(text("connectTitle"), QStringLiteral("Connect Paddle"));
}

TEST_F(ConnectViewsTest, AnUnplacedPickWaitsForItsValueAndShowsWhoseAccessItIs) {
    ASSERT_TRUE(show({ID::vercel, ID::linear})) << harness.errors().toStdString();
    EXPECT_EQ(text("connectTitle"), QStringLiteral("Connect Vercel"));
    EXPECT_EQ(text("connectPosition"), QStringLiteral("1 of 2"));
    EXPECT_EQ(text("connectWaitingText"), QStringLiteral("Waiting for your token"));
    ASSERT_TRUE(visible("accessLine"));
    EXPECT_TRUE(text("accessText").contains(QStringLiteral("Belongs to the account.")));
    EXPECT_TRUE(
        text("accessText")
            .contains(QStringLiteral("Team owners see the token in the team's settings. An owner approves it.")));
    harness.grab();
}

TEST_F(ConnectViewsTest, APlacedPickChecksThenOffersTheChangeButtonWhenSlowWithItsTrouble) {
    placedVercel();
    ASSERT_TRUE(show({ID::vercel})) << harness.errors().toStdString();
    EXPECT_EQ(text("connectWaitingText"), QStringLiteral("Checking\u2026"));
    EXPECT_TRUE(visible("liveStarting"));
    EXPECT_EQ(text("connectPosition"), QString()) << "a queue of one shows no position";
    const QImage once = harness.grab();
    EXPECT_EQ(harness.grab(), once) << "the spinner stands still in a static render";

    world.installed["dev.nimbril.vercel"].lastError = "The token was refused.";
    run->setPreviewsSlowCard(true);
    run->setQueue({});
    ASSERT_TRUE(show({ID::vercel})) << harness.errors().toStdString();
    EXPECT_TRUE(visible("liveSlow"));
    EXPECT_EQ(text("liveSlowTitle"), QStringLiteral("Vercel hasn\u2019t shown anything yet"));
    EXPECT_EQ(text("liveSlowDetail"), QStringLiteral("The token was refused."));
    EXPECT_TRUE(shows("liveSlowDetail", kRed));
    ASSERT_TRUE(visible("connectChange"));
    EXPECT_EQ(harness.item(QStringLiteral("connectChange"))->property("title").toString(),
              QStringLiteral("Change token"));
    harness.click(harness.geometry(QStringLiteral("connectChange")).center());
    EXPECT_TRUE(run->isEditingSettings());
}

TEST_F(ConnectViewsTest, AFailingCardOffersTheChangeButtonAtOnce) {
    placedVercel();
    world.cards = {card("dev.nimbril.vercel", VeskState::Failure)};
    ASSERT_TRUE(show({ID::vercel})) << harness.errors().toStdString();
    EXPECT_TRUE(visible("liveHero"));
    EXPECT_TRUE(visible("connectChange"));
    harness.grab();
}

TEST_F(ConnectViewsTest, AWorkingPickShowsItsCardAsAHeroAndContinue) {
    placedVercel();
    world.cards = {card("dev.nimbril.vercel", VeskState::Idle)};
    ASSERT_TRUE(show({ID::vercel, ID::linear})) << harness.errors().toStdString();
    EXPECT_TRUE(visible("liveHero"));
    EXPECT_TRUE(visible("connectWorking"));
    EXPECT_TRUE(shows("connectInYourNotch", kGreen));
    EXPECT_FALSE(visible("connectSkip"));
    harness.click(harness.geometry(QStringLiteral("connectContinue")).center());
    EXPECT_EQ(run->queue(), std::vector<ID>{ID::linear});
    EXPECT_TRUE(run->chosen().contains(ID::vercel));
}

TEST_F(ConnectViewsTest, AgentRowsConnectOneAgentAndShowAFailureInRed) {
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode, Agent::codex};
    begin(findings);
    world.agents.statuses[Agent::codex] = IntegrationStatus::outdated();
    world.agents.failures[Agent::codex] = IntegrationError::other(
        "The settings file could not be written because the disk is full, and nothing "
        "was changed in it; free some space and try again, or connect it later.");
    ASSERT_TRUE(show({ID::agents})) << harness.errors().toStdString();
    EXPECT_EQ(text("connectWaitingText"), QStringLiteral("Connect one to go on"));
    const auto rows = harness.items(QStringLiteral("agentRow"));
    ASSERT_EQ(rows.size(), 2);
    const auto buttons = harness.items(QStringLiteral("agentConnect"));
    ASSERT_EQ(buttons.size(), 2);
    harness.grab();
    harness.click(QRectF(buttons[0]->mapToScene(QPointF(0, 0)), buttons[0]->size()).center());
    EXPECT_EQ(world.agents.connects, std::vector<Agent>{Agent::claudeCode});
    EXPECT_TRUE(run->layout().placedKeys().contains("dev.nimbril.claude-code"));
    EXPECT_FALSE(run->layout().placedKeys().contains("dev.nimbril.codex"));
    EXPECT_TRUE(visible("connectWorking")) << "one connected agent makes the pick work";
    const auto again = harness.items(QStringLiteral("agentConnect"));
    harness.click(QRectF(again[1]->mapToScene(QPointF(0, 0)), again[1]->size()).center());
    ASSERT_TRUE(visible("agentsFailure"));
    EXPECT_TRUE(shows("agentsFailure", kRed));
    EXPECT_LE(harness.item(QStringLiteral("agentsFailure"))->property("lineCount").toInt(), 2);
    EXPECT_FALSE(run->layout().placedKeys().contains("dev.nimbril.codex"));
    harness.grab();
    std::vector<SettingsPane> opened;
    run->onOpenSettingsPane = [&](SettingsPane pane) { opened.push_back(pane); };
    harness.click(harness.geometry(QStringLiteral("agentsReview")).center());
    EXPECT_TRUE(run->isAway());
    EXPECT_EQ(opened, std::vector<SettingsPane>{SettingsPane::agents});
}

}  // namespace connect_views_test
}  // namespace nimbril::testing

namespace nimbril::testing {
namespace connect_views_test {

// The Vercel pick's form: its token hidden as typed, Save closed while blank, pending keys
// moved into the field once it has focus, Return saving the trimmed token.
TEST_F(ConnectViewsTest, APreferencesPickTakesItsTokenInAHiddenFieldAndSavesIt) {
    run->preview(Beat::connect, {}, {ID::vercel});
    run->setPendingEntry("t");
    ASSERT_TRUE(harness.load(QStringLiteral("FirstRunView { notchSize: Qt.size(84, 24); width: 640; height: 480 }"),
                             {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(stage.get())}}))
        << harness.errors().toStdString();
    QQuickItem* field = inForm("preferenceField_token");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 2) << "a password is typed into a hidden field";
    EXPECT_TRUE(inForm("preferencePrompt")->isVisible());
    EXPECT_EQ(inForm("preferencePrompt")->property("text").toString(), QStringLiteral("Token"));
    QQuickItem* save = inForm("preferenceSave");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->property("enabled_").toBool());
    // The first focus comes 0.12 s after showing, the pending key 0.04 s later.
    viewServices().scheduler.advance(0.12);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(run->pendingEntry(), "t");
    viewServices().scheduler.advance(0.04);
    EXPECT_EQ(run->pendingEntry(), "");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("t"));
    EXPECT_TRUE(save->property("enabled_").toBool());
    harness.key(Qt::Key_Backspace);
    EXPECT_EQ(run->entries().at("dev.nimbril.vercel.token"), "");
    EXPECT_FALSE(save->property("enabled_").toBool());
    harness.key(Qt::Key_Space);
    harness.key(Qt::Key_Return);
    EXPECT_TRUE(world.extensions.values.empty()) << "Return on a blank entry saves nothing";
    EXPECT_EQ(run->beat(), Beat::connect);
    for (const int key : {Qt::Key_A, Qt::Key_B, Qt::Key_Space}) harness.key(key);
    EXPECT_EQ(run->entries().at("dev.nimbril.vercel.token"), " ab ");
    EXPECT_TRUE(save->property("enabled_").toBool());
    ViewHarness::wait(700);  // the beat's arrival and the card's push
    harness.grab();
    harness.key(Qt::Key_Return);
    EXPECT_EQ(world.extensions.preferenceValue("token", "dev.nimbril.vercel"),
              std::optional<PreferenceValue>(std::string("ab")));
    EXPECT_EQ(world.ranNow, std::vector<std::string>{"dev.nimbril.vercel"});
    EXPECT_TRUE(run->layout().placedKeys().contains("dev.nimbril.vercel"));
}

// The markets pick's alternative saves its own values, whatever was typed.
TEST_F(ConnectViewsTest, TheAlternativeSavesOnlyItsOwnValues) {
    world.install("dev.nimbril.markets", "Markets", {option("symbols", "Symbols")});
    run->preview(Beat::connect, {}, {ID::markets});
    run->setEntry("dev.nimbril.markets.symbols", "AAPL");
    ASSERT_TRUE(harness.load(QStringLiteral("FirstRunView { notchSize: Qt.size(84, 24); width: 640; height: 480 }"),
                             {{QStringLiteral("firstRun"), QVariant::fromValue<QObject*>(stage.get())}}))
        << harness.errors().toStdString();
    QQuickItem* instead = inForm("preferenceInstead");
    ASSERT_NE(instead, nullptr);
    ASSERT_TRUE(instead->isVisible());
    EXPECT_EQ(inForm("preferenceField_symbols")->property("text").toString(), QStringLiteral("AAPL"))
        << "what was typed before shows again";
    ViewHarness::wait(700);
    harness.grab();
    harness.click(QRectF(instead->mapToScene(QPointF(0, 0)), instead->size()).center());
    EXPECT_EQ(world.extensions.preferenceValue("from", "dev.nimbril.markets"),
              std::optional<PreferenceValue>(std::string("stocks")));
    EXPECT_EQ(world.extensions.preferenceValue("symbols", "dev.nimbril.markets"), std::nullopt);
}

TEST_F(ConnectViewsTest, AStillRenderShowsThePromptsAndMakesNoField) {
    const std::size_t waiting = viewServices().scheduler.pendingCount();
    ASSERT_TRUE(show({ID::vercel})) << harness.errors().toStdString();
    EXPECT_EQ(inForm("preferencePrompt")->property("text").toString(), QStringLiteral("Token"));
    EXPECT_TRUE(inForm("preferencePrompt")->isVisible());
    EXPECT_EQ(inForm("preferenceField_token"), nullptr);
    EXPECT_FALSE(inForm("preferenceSave")->property("enabled_").toBool());
    EXPECT_EQ(viewServices().scheduler.pendingCount(), waiting) << "no first focus waits in a still render";
    harness.grab();
}

}  // namespace connect_views_test
}  // namespace nimbril::testing
