// The onboarding's still moments: the table of moments, the sample cards and findings, and each
// moment prepared on a scene's notch with its onboarding attached, as the render draws it.

#include "app/onboarding/scenes/first_run_scenes.h"

#include <gtest/gtest.h>

#include <QQmlEngine>

#include <algorithm>
#include <cctype>

#include "app/gallery/gallery_renderer.h"
#include "app/notch/notch_view_model.h"
#include "app/onboarding/scenes/first_run_scene_fixtures.h"
#include "app/render/qml_module.h"

namespace nimbril {
namespace first_run_scenes_test {

constexpr double kNow = 1781000000;

using Beat = FirstRun::Beat;

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const auto& moment : FirstRunScenes::moments()) all.push_back(moment.name);
    return all;
}

const FirstRunScenes::Moment& named(const std::string& name) {
    const auto& all = FirstRunScenes::moments();
    return *std::find_if(all.begin(), all.end(), [&](const auto& moment) { return moment.name == name; });
}

TEST(FirstRunScenesTable, TwentyMomentsInTheirOrder) {
    EXPECT_EQ(names(), (std::vector<std::string>{"F1-waking",
                                                 "F2-hello",
                                                 "F3-dress",
                                                 "F3b-dress-eyes",
                                                 "F3c-dress-look",
                                                 "F4-pick",
                                                 "F5-connect-agents",
                                                 "F6-connect-github",
                                                 "F7-connect-sales-store",
                                                 "F7a-connect-stripe",
                                                 "F7b-connect-stripe-slow",
                                                 "F7c-connect-paddle",
                                                 "F7d-connect-shopify",
                                                 "F8-connect-weather",
                                                 "F8b-connect-google-calendar",
                                                 "F8c-connect-linear",
                                                 "F8d-connect-markets",
                                                 "F8e-connect-markets-stocks",
                                                 "F8f-connect-long-facts",
                                                 "F9-try"}));
    const auto connect = std::count_if(FirstRunScenes::moments().begin(), FirstRunScenes::moments().end(),
                                       [](const auto& moment) { return moment.beat == Beat::connect; });
    EXPECT_EQ(connect, 13);
    EXPECT_EQ(named("F7b-connect-stripe-slow").salesStore, "dev.nimbril.stripe");
    EXPECT_TRUE(named("F7b-connect-stripe-slow").slow);
    EXPECT_FALSE(named("F7-connect-sales-store").salesStore);
    EXPECT_TRUE(named("F8f-connect-long-facts").longFacts);
    EXPECT_EQ(named("F8f-connect-long-facts").marketsFrom, "stocks");
}

TEST(FirstRunScenesFixtures, SevenCardsAndTheFindings) {
    const std::vector<Vesk> cards = FirstRunSceneFixtures::vesks(kNow, false);
    std::vector<std::string> ids;
    for (const Vesk& card : cards) ids.push_back(card.id());
    ASSERT_EQ(ids.size(), 7u);
    EXPECT_EQ(ids[0], "builtin.pip/pip");
    EXPECT_EQ(ids[2], "dev.nimbril.markets/watchlist");
    EXPECT_EQ(ids[4], "builtin.nowplaying/current");
    EXPECT_EQ(ids[5], "dev.nimbril.github/account");
    EXPECT_EQ(ids[6], "builtin.weather/current");
    EXPECT_EQ(cards[3].source.id, "builtin.usage");
    EXPECT_EQ(cards[5].payload.state, VeskState::Attention);

    // The device code is four capitals, a hyphen and four capitals.
    const std::string code = FirstRunSceneFixtures::kSampleDeviceCode;
    ASSERT_EQ(code.size(), 9u);
    for (std::size_t i = 0; i < code.size(); ++i)
        EXPECT_TRUE(i == 4 ? code[i] == '-' : std::isupper(static_cast<unsigned char>(code[i]))) << code;

    const auto facts = [](bool longFacts) {
        std::vector<std::string> labels;
        const std::vector<Vesk> made = FirstRunSceneFixtures::vesks(kNow, longFacts);
        for (const Fact& fact : made[2].payload.facts) labels.push_back(fact.label);
        return labels;
    };
    EXPECT_EQ(facts(false), (std::vector<std::string>{"Reads", "Asks"}));
    EXPECT_EQ(facts(true), (std::vector<std::string>{"Why", "Reads"}));

    const FirstRunPick::Findings found = FirstRunSceneFixtures::findings(kNow);
    EXPECT_EQ(found.agents, (std::vector<Agent>{Agent::claudeCode, Agent::codex}));
    EXPECT_TRUE(found.hasClaudeCode);
    EXPECT_FALSE(found.hasCodex);
    EXPECT_EQ(found.musicApp, "Spotify");
    ASSERT_TRUE(found.claudeUsage);
    ASSERT_EQ(found.claudeUsage->meters.size(), 1u);
    EXPECT_EQ(found.claudeUsage->meters[0].resetsAt, kNow + 7200);
}

class FirstRunScenePrepared : public ::testing::Test {
protected:
    FirstRunScenePrepared() { QmlModule::prepare(engine); }

    GalleryRenderer::SceneNotch& prepared(const std::string& name) {
        scene = FirstRunScenes::scenario(named(name), kNow, std::nullopt);
        GalleryRenderer::prepare(notch, *scene, engine);
        return notch;
    }

    QQmlEngine engine;
    std::optional<Scenario> scene;
    GalleryRenderer::SceneNotch notch{kNow};
};

TEST_F(FirstRunScenePrepared, EveryBeatBeforeTheLastShowsTheStageOnADimmedDesktop) {
    const struct Case {
        const char* name;
        const char* presentation;
        double dim;
    } cases[] = {{"F1-waking", "firstRun", 0.5},
                 {"F2-hello", "firstRun", 0.5},
                 {"F4-pick", "firstRun", 0.5},
                 {"F6-connect-github", "firstRun", 0.5},
                 {"F9-try", "compact", 0}};
    for (const Case& c : cases) {
        prepared(c.name);
        EXPECT_EQ(notch.model->presentationName().toStdString(), c.presentation) << c.name;
        ASSERT_TRUE(scene->desktop) << c.name;
        EXPECT_EQ(scene->desktop->dim, c.dim) << c.name;
        EXPECT_EQ(scene->desktop->height, 640) << c.name;
        EXPECT_NE(notch.model->firstRunView(), nullptr) << c.name;
    }
}

TEST_F(FirstRunScenePrepared, TheMomentsSettingsReachTheOnboardingAndTheLayout) {
    // The waking pet has not hatched, so it is not placed yet; later beats place it.
    EXPECT_FALSE(prepared("F1-waking").layouts->layout().placedKeys().count("builtin.pip") == 1);
    EXPECT_TRUE(prepared("F2-hello").layouts->layout().placedKeys().count("builtin.pip") == 1);

    // The last beat draws the notch's ears, measured.
    prepared("F9-try");
    EXPECT_GT(notch.model->leftEarWidth() + notch.model->rightEarWidth(), 0);

    // A connect moment shows its head's card, titled for what it connects.
    const struct Connect {
        const char* name;
        const char* pick;
        const char* title;
    } connects[] = {{"F6-connect-github", "github", "Sign in to GitHub"},
                    {"F8-connect-weather", "weather", "Where are you?"}};
    for (const Connect& c : connects) {
        prepared(c.name);
        QObject* step = notch.model->firstRunView()->property("connectStep").value<QObject*>();
        ASSERT_NE(step, nullptr) << c.name;
        EXPECT_TRUE(step->property("shown").toBool()) << c.name;
        EXPECT_EQ(step->property("pickId").toString().toStdString(), c.pick) << c.name;
        EXPECT_EQ(step->property("title").toString().toStdString(), c.title) << c.name;
    }

    // Google Calendar's moment asks for the secret address in a field of its own, as its pick's
    // extension declares it: the scenes carry that extension, since none ships.
    prepared("F8b-connect-google-calendar");
    QObject* calendar = notch.model->firstRunView()->property("connectStep").value<QObject*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->property("title").toString().toStdString(), "Connect Google Calendar");
    EXPECT_EQ(calendar->property("waiting").toString().toStdString(), "Waiting for your secret address");
    QObject* entry = calendar->property("entry").value<QObject*>();
    ASSERT_NE(entry, nullptr);
    const QVariantList fields = entry->property("fields").toList();
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields.front().toMap().value("name").toString().toStdString(), "address");
    EXPECT_TRUE(fields.front().toMap().value("secure").toBool());

    // The sales moments: the chooser names every store by its title, and a moment that chose a
    // store shows that store's own pick, not the chooser again.
    const struct Store {
        const char* name;
        const char* title;
        const char* icon;
    } stores[] = {{"F7-connect-sales-store", "Where do you sell?", "creditcard.fill"},
                  {"F7a-connect-stripe", "Connect Stripe", "creditcard.fill"},
                  {"F7c-connect-paddle", "Connect Paddle", "banknote.fill"},
                  {"F7d-connect-shopify", "Connect Shopify", "bag.fill"}};
    for (const Store& c : stores) {
        prepared(c.name);
        QObject* step = notch.model->firstRunView()->property("connectStep").value<QObject*>();
        ASSERT_NE(step, nullptr) << c.name;
        QStringList names;
        for (const QVariant& store : step->property("stores").toList()) names << store.toMap().value("name").toString();
        EXPECT_EQ(names.join(", ").toStdString(),
                  "Stripe, Paddle, Lemon Squeezy, Polar, Gumroad, Shopify, Dodo Payments")
            << c.name;
        EXPECT_EQ(step->property("title").toString().toStdString(), c.title) << c.name;
        EXPECT_EQ(step->property("icon").toString().toStdString(), c.icon) << c.name;
    }

    // Reading the watchlist kept on this computer is placed for the two markets moments that say so.
    EXPECT_TRUE(prepared("F8e-connect-markets-stocks").layouts->layout().placedKeys().count("dev.nimbril.markets") ==
                1);
    EXPECT_EQ(prepared("F8d-connect-markets").store.vesks().size(), 7u);
}

}  // namespace first_run_scenes_test
}  // namespace nimbril
