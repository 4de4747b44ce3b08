// The picks served by extensions, over fakes: while their extension is not installed a pick is
// never placed, never waits for a card and its connect card says so; once one of that id is
// installed it asks for what the extension declares, Return saves as "Save" does, and a check
// that comes to nothing ends in the slow form. And the agents step when no agent was found.

#include "app/onboarding/first_run/agents_to_connect.h"
#include "app/onboarding/first_run/connect_card.h"
#include "app/onboarding/first_run/connect_step.h"
#include "app/onboarding/first_run/first_run_steering.h"
#include "app/onboarding/first_run/live_vesks.h"
#include "app/onboarding/first_run/missing_extension.h"
#include "app/platform/manual_scheduler.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace web_service_picks_test {

using testing_first_run::FirstRunWorld;
using Beat = FirstRun::Beat;
using Body = ConnectCard::Body;
using Footer = ConnectCard::Footer;
using ID = FirstRunPick::ID;
using Kind = PreferenceDefinition::Kind;

PreferenceDefinition option(std::string name, std::string title) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = Kind::textfield;
    definition.required = true;
    return definition;
}

struct WebPick {
    const char* name;
    ID id;
    bool ghSignedIn;
    // The extension that serves it; for the sales pick, the store installed.
    const char* extension;
    // The option its extension asks for, none when it asks for nothing to be typed.
    const char* option;
    // The card's header while it is not installed.
    const char* title;
    const char* hint;
    // The body its card shows once the extension is installed.
    Body installedBody;
};

constexpr const char* kNothingToShow = "None comes with Nimbril, so this pick has nothing to show yet.";

const WebPick kWebPicks[] = {
    {"googleCalendar", ID::googleCalendar, false, "dev.nimbril.google-calendar", "address",
     "No Google Calendar extension", kNothingToShow, Body::preferenceEntry},
    {"github", ID::github, false, "dev.nimbril.github", nullptr, "No GitHub extension", kNothingToShow,
     Body::liveVesks},
    {"githubSignedIn", ID::github, true, "dev.nimbril.github", nullptr, "No GitHub extension", kNothingToShow,
     Body::nothing},
    {"sales", ID::stripe, false, "dev.nimbril.paddle", "apiKey", "No store extension",
     "None comes with Nimbril for any store, so your sales have nothing to show yet.", Body::storeChooser},
    {"vercel", ID::vercel, false, "dev.nimbril.vercel", "token", "No Vercel extension", kNothingToShow,
     Body::preferenceEntry},
    {"linear", ID::linear, false, "dev.nimbril.linear", nullptr, "No Linear extension", kNothingToShow,
     Body::liveVesks},
    {"markets", ID::markets, false, "dev.nimbril.markets", "symbols", "No Markets extension", kNothingToShow,
     Body::preferenceEntry},
};

class WebServicePickTest : public ::testing::TestWithParam<WebPick> {
protected:
    FirstRunWorld world;
    ManualClock clock;
    ManualScheduler scheduler{clock};

    std::unique_ptr<FirstRun> make() {
        FirstRunPick::Findings findings;
        findings.ghSignedIn = GetParam().ghSignedIn;
        auto run = world.make(findings);
        run->preview(Beat::pick, {}, {});
        return run;
    }
    void install() {
        std::vector<PreferenceDefinition> options;
        if (GetParam().option) options.push_back(option(GetParam().option, "Value"));
        world.install(GetParam().extension, "Service", std::move(options));
    }
    ConnectCard head(const FirstRun& run, bool slow = false) {
        return ConnectCard(run, *run.pick(run.queue().front()), slow);
    }
};

TEST_P(WebServicePickTest, WithoutItsExtensionTheCardSaysSoAndWaitsForNothing) {
    const auto run = make();
    const NotchLayout before = world.layouts.layout();
    world.sounds.clear();
    run->toggle(GetParam().id);
    EXPECT_TRUE(run->chosen().contains(GetParam().id));
    EXPECT_TRUE(run->lacksExtension(*run->pick(GetParam().id)));
    EXPECT_EQ(world.layouts.layout(), before) << "nothing is placed that could not show";
    EXPECT_TRUE(world.sounds.empty());

    run->advance();
    ASSERT_EQ(run->beat(), Beat::connect) << "queued even when it would need nothing";
    ASSERT_EQ(run->queue(), std::vector<ID>{GetParam().id});
    EXPECT_EQ(world.layouts.layout().placedKeys(), before.placedKeys()) << "not placed as it comes up";
    const ConnectCard card = head(*run);
    EXPECT_EQ(card.body(), Body::notInstalled);
    EXPECT_FALSE(card.isWorking());
    EXPECT_TRUE(card.leadsNowhere());
    // The header says what the card is, not the sign-in or the token the pick would have asked for.
    EXPECT_EQ(card.title(), GetParam().title);
    EXPECT_EQ(card.hint(), GetParam().hint);
    EXPECT_EQ(MissingExtension::detail(card.pick()), "Skip it for now: nothing is added to your notch for it.");
    for (const std::string& text : {card.title(), card.hint(), MissingExtension::detail(card.pick())})
        EXPECT_EQ(text.find("dev.nimbril"), std::string::npos) << "no extension's id for a newcomer: " << text;
    // Skipping is the one way on: the footer's own button, so no quiet one beside it.
    EXPECT_EQ(card.footer(), Footer::skip);
    EXPECT_FALSE(card.offersSkip());

    // No watch runs for it: a minute on, it says the same and nothing turned slow.
    ConnectStep step(*run, scheduler);
    step.attach(true);
    scheduler.advance(60);
    EXPECT_FALSE(step.isSlow());
    EXPECT_EQ(step.card()->footer(), Footer::skip);
    EXPECT_EQ(step.card()->body(), Body::notInstalled);

    // Return takes that way on, saving nothing.
    FirstRunSteering(*run).advance();
    EXPECT_TRUE(world.ranNow.empty());
    EXPECT_EQ(run->beat(), Beat::tryIt);
    EXPECT_FALSE(run->chosen().contains(GetParam().id));
    EXPECT_EQ(world.layouts.layout().placedKeys(), before.placedKeys());
}

TEST_P(WebServicePickTest, WithItsExtensionThePickWorksAsItsNeedSays) {
    install();
    const auto run = make();
    EXPECT_FALSE(run->lacksExtension(*run->pick(GetParam().id)));
    run->toggle(GetParam().id);
    run->advance();
    if (GetParam().installedBody == Body::nothing) {
        // Signed in already: placed when chosen, nothing left to connect.
        EXPECT_TRUE(world.layouts.layout().placedKeys().contains(GetParam().extension));
        EXPECT_EQ(run->beat(), Beat::tryIt);
        return;
    }
    ASSERT_EQ(run->beat(), Beat::connect);
    if (GetParam().id == ID::stripe) {
        EXPECT_EQ(head(*run).body(), Body::storeChooser);
        run->choose(GetParam().extension);
    }
    const ConnectCard card = head(*run);
    EXPECT_EQ(card.body(), GetParam().id == ID::stripe ? Body::preferenceEntry : GetParam().installedBody);
    EXPECT_FALSE(card.leadsNowhere());
    EXPECT_NE(card.footer(), Footer::skip);
    EXPECT_TRUE(card.offersSkip());
    if (card.body() == Body::liveVesks) {
        EXPECT_TRUE(card.isPlaced()) << "it waits for its own card, placed as it came up";
        EXPECT_EQ(card.waiting(), "Waiting for you");
        return;
    }
    ASSERT_EQ(run->preferences(card.pick()).size(), 1u) << "the field its extension declares";
    EXPECT_EQ(card.waiting(), "Waiting for your value");
    // Return with a blank field saves nothing; with the field filled it saves as "Save" does.
    FirstRunSteering steering(*run);
    steering.advance();
    EXPECT_TRUE(world.ranNow.empty());
    const std::string key = card.pick().sources.front() + "." + GetParam().option;
    run->setEntry(key, "  typed\t");
    steering.advance();
    EXPECT_EQ(world.extensions.preferenceValue(GetParam().option, card.pick().sources.front()),
              std::optional<PreferenceValue>(std::string("typed")));
    EXPECT_EQ(world.ranNow, std::vector<std::string>{card.pick().sources.front()});
    EXPECT_TRUE(world.layouts.layout().placedKeys().contains(card.pick().sources.front()));
    EXPECT_EQ(head(*run).body(), Body::liveVesks);
    EXPECT_EQ(head(*run).waiting(), "Checking\u2026");
}

INSTANTIATE_TEST_SUITE_P(Picks, WebServicePickTest, ::testing::ValuesIn(kWebPicks),
                         [](const auto& info) { return std::string(info.param.name); });

class ServedLaterTest : public ::testing::Test {
protected:
    FirstRunWorld world;
};

TEST_F(ServedLaterTest, AnExtensionInstalledWhileItsCardShowsServesThePick) {
    const auto run = world.make();
    run->preview(Beat::pick, {}, {});
    run->toggle(ID::linear);
    run->toggle(ID::vercel);
    run->advance();
    ASSERT_EQ(run->queue(), (std::vector<ID>{ID::vercel, ID::linear}));
    EXPECT_EQ(ConnectCard(*run, *run->pick(ID::vercel), false).body(), Body::notInstalled);
    world.install("dev.nimbril.vercel", "Vercel", {option("token", "Token")});
    run->sourcesChanged();
    EXPECT_EQ(ConnectCard(*run, *run->pick(ID::vercel), false).body(), Body::preferenceEntry)
        << "its field shows once the extension is there";
    run->next(false);
    EXPECT_FALSE(run->layout().placedKeys().contains("dev.nimbril.linear")) << "not installed yet";
    // An unrelated change places nothing; the extension's arrival places the pick waiting for it.
    run->sourcesChanged();
    EXPECT_FALSE(run->layout().placedKeys().contains("dev.nimbril.linear"));
    world.install("dev.nimbril.linear", "Linear");
    run->sourcesChanged();
    EXPECT_TRUE(run->layout().placedKeys().contains("dev.nimbril.linear"));
    const ConnectCard card(*run, *run->pick(ID::linear), false);
    EXPECT_EQ(card.body(), Body::liveVesks);
    EXPECT_TRUE(card.isPlaced());
}

TEST_F(ServedLaterTest, ASalesStoreBeingInstalledBringsTheChooserBack) {
    const auto run = world.make();
    run->preview(Beat::connect, {}, {ID::stripe});
    EXPECT_EQ(ConnectCard(*run, *run->pick(ID::stripe), false).body(), Body::notInstalled);
    world.install("dev.nimbril.gumroad", "Gumroad");
    const ConnectCard card(*run, *run->pick(ID::stripe), false);
    EXPECT_EQ(card.body(), Body::storeChooser) << "any one store is enough to choose from";
    EXPECT_EQ(card.waiting(), "Waiting for you");
}

// A pick with nothing to type checks for as long as the slow watch, then says so without
// asking to check what was typed.
TEST_F(ServedLaterTest, CheckingEndsWithTheSlowFormAfterTwentySeconds) {
    ManualClock clock;
    ManualScheduler scheduler{clock};
    world.install("dev.nimbril.markets", "Markets");
    const auto run = world.make();
    run->preview(Beat::connect, {}, {ID::markets});
    const FirstRunPick markets = *run->pick(ID::markets);
    ConnectCard entering(*run, markets, false);
    ASSERT_EQ(entering.body(), Body::preferenceEntry);
    EXPECT_TRUE(run->preferences(markets).empty());
    // "Save" is always possible with no field, and Return presses it.
    FirstRunSteering(*run).advance();
    EXPECT_EQ(world.ranNow, std::vector<std::string>{"dev.nimbril.markets"});
    EXPECT_EQ(world.extensions.preferenceValue("from", "dev.nimbril.markets"),
              std::optional<PreferenceValue>(std::string("typed")));

    ConnectStep step(*run, scheduler);
    step.attach(true);
    EXPECT_EQ(step.card()->body(), Body::liveVesks) << "not the empty form again";
    EXPECT_EQ(step.card()->waiting(), "Checking\u2026");
    scheduler.advance(19.9);
    EXPECT_EQ(step.card()->waiting(), "Checking\u2026");
    scheduler.advance(0.2);
    ASSERT_TRUE(step.isSlow());
    EXPECT_EQ(step.card()->waiting(), "Waiting for you");
    EXPECT_EQ(step.card()->footer(), Footer::waiting) << "no field, so nothing to change";
    EXPECT_FALSE(step.card()->asksToType());
    EXPECT_EQ(LiveVesks::slowDetail(run->trouble(markets), step.card()->asksToType()),
              "Skip it for now and finish setting it up in Settings.");
}

TEST_F(ServedLaterTest, ReturnOnAWorkingCardGoesOnInsteadOfSaving) {
    world.install("dev.nimbril.vercel", "Vercel", {option("token", "Token")});
    world.extensions.values[{"dev.nimbril.vercel", "token"}] = std::string("t");
    const auto run = world.make();
    run->preview(Beat::connect, {}, {ID::vercel, ID::linear});
    run->place({"dev.nimbril.vercel"});
    run->setEditingSettings(true);
    run->setEntry("dev.nimbril.vercel.token", "new");
    world.addCard("dev.nimbril.vercel", VeskState::Idle);
    ASSERT_EQ(ConnectCard(*run, *run->pick(ID::vercel), false).body(), Body::preferenceEntry);
    FirstRunSteering(*run).advance();
    EXPECT_EQ(run->queue(), std::vector<ID>{ID::linear}) << "Continue, as the footer offers";
    EXPECT_TRUE(world.ranNow.empty()) << "nothing saved";
}

TEST(AgentsNoneFound, TheStepSaysNoAgentWasFoundAndReturnGoesOn) {
    FirstRunWorld world;
    const auto run = world.make({}, true);
    run->preview(Beat::connect, {}, {ID::agents, ID::timer});
    const ConnectCard card(*run, *run->pick(ID::agents), false);
    EXPECT_EQ(card.body(), Body::agents);
    EXPECT_EQ(card.title(), "No coding agent found");
    EXPECT_EQ(card.hint(), "Nimbril looked for Claude Code, Codex and Cursor on this computer.");
    EXPECT_EQ(card.footer(), Footer::skip);
    EXPECT_FALSE(card.offersSkip());
    EXPECT_TRUE(AgentsToConnect(*run).rows().empty());
    FirstRunSteering(*run).advance();
    EXPECT_EQ(run->queue(), std::vector<ID>{ID::timer}) << "skipped, as the footer's button does";
    EXPECT_FALSE(run->chosen().contains(ID::agents));
}

// The nearest good card: an agent was found but is not connected yet. Its card waits for a
// Connect, and Return neither skips it nor moves it on.
TEST(AgentsNoneFound, AFoundAgentKeepsTheCardWaitingForItsConnect) {
    FirstRunWorld world;
    FirstRunPick::Findings findings;
    findings.agents = {Agent::codex};
    const auto run = world.make(findings, true);
    run->preview(Beat::connect, {}, {ID::agents, ID::timer});
    const ConnectCard card(*run, *run->pick(ID::agents), false);
    EXPECT_FALSE(card.leadsNowhere());
    EXPECT_EQ(card.title(), "Connect your agents");
    EXPECT_EQ(card.hint(), "A small hook in each agent\u2019s settings, backed up first. Take it out anytime.");
    EXPECT_EQ(card.footer(), Footer::waiting);
    EXPECT_EQ(card.waiting(), "Connect one to go on");
    EXPECT_TRUE(card.offersSkip());
    FirstRunSteering(*run).advance();
    EXPECT_EQ(run->queue(), (std::vector<ID>{ID::agents, ID::timer}));
}

}  // namespace web_service_picks_test
}  // namespace nimbril
