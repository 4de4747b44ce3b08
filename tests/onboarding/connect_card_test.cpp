// The connect step's card without a window: its title, hint and waiting line, the position in
// the queue, the body and footer it chooses, the access line, the agents' rows and the live
// card; and its waits on a hand-driven scheduler.

#include "app/onboarding/first_run/access_line.h"
#include "app/onboarding/first_run/agents_to_connect.h"
#include "app/model/sentence_case.h"
#include "app/onboarding/first_run/connect_card.h"
#include "app/onboarding/first_run/connect_step.h"
#include "app/onboarding/first_run/live_vesks.h"
#include "app/platform/manual_scheduler.h"
#include "app/shell/agent_extension_placement.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace connect_card_test {

using testing_first_run::FirstRunWorld;
using ID = FirstRunPick::ID;
using Body = ConnectCard::Body;
using Footer = ConnectCard::Footer;
using Kind = PreferenceDefinition::Kind;

PreferenceDefinition option(std::string name, std::string title, Kind type = Kind::textfield) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = type;
    definition.required = true;
    return definition;
}

VeskPtr card(const std::string& source, VeskState state, std::vector<VeskAction> actions = {}, bool stale = false,
             const std::string& id = "c") {
    Vesk vesk;
    vesk.source.id = source;
    vesk.payload.id = id;
    vesk.payload.state = state;
    vesk.payload.actions = std::move(actions);
    vesk.isStale = stale;
    vesk.payload.content = StatContent{TypedValue::text("1"), {}, {}, {}, {}};
    return std::make_shared<const Vesk>(std::move(vesk));
}

class ConnectCardTest : public ::testing::Test {
protected:
    FirstRunWorld world;
    std::unique_ptr<FirstRun> run;

    void make(FirstRunPick::Findings findings = {}) { run = world.make(std::move(findings), true); }
    // The onboarding at the connect beat with these picks queued.
    ConnectCard connecting(std::vector<ID> queue, bool slow = false) {
        if (!run) make();
        run->preview(FirstRun::Beat::connect, {}, queue);
        return ConnectCard(*run, *run->pick(queue.front()), slow);
    }
    ConnectCard head(bool slow = false) const { return ConnectCard(*run, *run->pick(run->queue().front()), slow); }
};

struct SentenceCase {
    const char* title;
    const char* expected;
};

class InSentenceTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(InSentenceTest, LowersOnlyATitleWhoseSecondCharacterIsLowerCase) {
    EXPECT_EQ(inSentence(GetParam().title), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InSentenceTest,
                         ::testing::Values(SentenceCase{"", ""}, SentenceCase{"City", "city"},
                                           SentenceCase{"API token", "API token"},
                                           SentenceCase{"Secret address", "secret address"}, SentenceCase{"A", "a"},
                                           SentenceCase{"A1", "A1"}, SentenceCase{"Ökonom", "ökonom"},
                                           SentenceCase{"E mail", "E mail"}, SentenceCase{"city", "city"}));

struct TitleCase {
    ID id;
    const char* title;
    const char* hint;
};

class CardTextTest : public ::testing::TestWithParam<TitleCase> {};

// Each pick as it is when it can be connected: its extension installed, an agent found.
TEST_P(CardTextTest, EachPickHasItsTitleAndHint) {
    FirstRunWorld world;
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode};
    for (const auto store : FirstRunPick::salesStores()) world.install(std::string(store), "Store");
    for (const auto& pick : FirstRunPick::all(findings, world.now))
        for (const auto& source : pick.sources) world.install(source, "Service");
    const auto run = world.make(findings, true);
    run->preview(FirstRun::Beat::connect, {}, {GetParam().id});
    const ConnectCard card(*run, *run->pick(GetParam().id), false);
    EXPECT_FALSE(card.leadsNowhere());
    EXPECT_EQ(card.title(), GetParam().title);
    EXPECT_EQ(card.hint(), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardTextTest,
    ::testing::Values(
        TitleCase{ID::plan, "Sign in for your plan", "Through Claude Code or Codex. Nimbril never sees your password."},
        TitleCase{ID::agents, "Connect your agents",
                  "A small hook in each agent\u2019s settings, backed up first. Take it out anytime."},
        TitleCase{ID::meeting, "Your next meeting",
                  "The system asks once. Only your next meeting is read, on this computer."},
        TitleCase{ID::googleCalendar, "Connect Google Calendar",
                  "Its secret address, from Google Calendar\u2019s settings. It stays in your keyring."},
        TitleCase{ID::github, "Sign in to GitHub",
                  "Sign in, then choose which repositories Nimbril can see: yours, an organization\u2019s, or both."},
        TitleCase{ID::weather, "Where are you?", "Type a city, or use where this computer is."},
        TitleCase{ID::stripe, "Where do you sell?", "Pick the store you use most. Add others later in Edit Layout."},
        TitleCase{ID::vercel, "Connect Vercel",
                  "A token from your Vercel account, scoped to you or to the team your projects are in. It stays in "
                  "your keyring."},
        TitleCase{ID::linear, "Connect Linear",
                  "Sign in, then choose the workspace in Linear. Connect again later for another. Its sign-in stays in "
                  "your keyring."},
        TitleCase{ID::markets, "Your watchlist",
                  "Tickers like AAPL, NVDA or BTC-USD, or the list you keep on this computer."},
        TitleCase{ID::music, "Now playing", "Whatever\u2019s playing"},
        TitleCase{ID::timer, "Focus timer", "Start one from the notch"}));

TEST_F(ConnectCardTest, TheSalesPickChoosesAStoreThenNamesIt) {
    world.install("dev.nimbril.stripe", "Stripe", {option("apiKey", "API key", Kind::password)});
    world.install("dev.nimbril.lemon-squeezy", "Lemon Squeezy", {option("apiKey", "API key", Kind::password)});
    ConnectCard choosing = connecting({ID::stripe});
    EXPECT_EQ(choosing.body(), Body::storeChooser);
    EXPECT_EQ(choosing.waiting(), "Waiting for you");
    EXPECT_TRUE(choosing.offersSkip());
    EXPECT_FALSE(choosing.offersAnotherStore());
    run->choose("dev.nimbril.stripe");
    EXPECT_EQ(head().title(), "Connect Stripe");
    EXPECT_EQ(head().hint(), "A read-only restricted key. It stays in your keyring.");
    EXPECT_TRUE(head().offersAnotherStore());
    EXPECT_EQ(head().body(), Body::preferenceEntry);
    run->chooseAnotherStore();
    run->choose("dev.nimbril.lemon-squeezy");
    EXPECT_EQ(head().title(), "Connect Lemon Squeezy");
    EXPECT_EQ(head().hint(), "Read-only, from your Lemon Squeezy account. It stays in your keyring.");
}

TEST_F(ConnectCardTest, ThePositionCountsTheQueueAsItWasBuilt) {
    EXPECT_EQ(connecting({ID::weather}).position(), std::nullopt) << "one pick shows no position";
    run = nullptr;
    EXPECT_EQ(connecting({ID::weather, ID::linear, ID::github}).position(), "1 of 3");
    run->next(false);
    EXPECT_EQ(head().position(), "2 of 3");
    run->next(false);
    EXPECT_EQ(head().position(), "3 of 3");
}

TEST_F(ConnectCardTest, APreferencesPickWaitsForItsFirstBlankEntry) {
    world.install("dev.nimbril.google-calendar", "Google Calendar",
                  {option("address", "Secret address"), option("label", "API label")});
    const ConnectCard entering = connecting({ID::googleCalendar});
    EXPECT_FALSE(entering.isPlaced());
    EXPECT_EQ(entering.body(), Body::preferenceEntry);
    EXPECT_EQ(entering.waiting(), "Waiting for your secret address");
    // Spaces and tabs alone are blank.
    run->setEntry("dev.nimbril.google-calendar.address", " \t ");
    EXPECT_EQ(head().waiting(), "Waiting for your secret address");
    run->setEntry("dev.nimbril.google-calendar.address", "https://x");
    FirstRunPick pick = *run->pick(ID::googleCalendar);
    EXPECT_EQ(head().waiting(), "Waiting for you") << "only the address is asked by the pick";
}

TEST_F(ConnectCardTest, APlacedPickChecksThenWaitsWhenACardAsksForSetup) {
    world.install("dev.nimbril.vercel", "Vercel", {option("token", "Token", Kind::password)});
    make();
    world.extensions.values[{"dev.nimbril.vercel", "token"}] = std::string("t");
    run->preview(FirstRun::Beat::connect, {}, {ID::vercel});
    run->place({"dev.nimbril.vercel"});
    EXPECT_EQ(head().body(), Body::liveVesks);
    EXPECT_EQ(head().waiting(), "Checking\u2026");
    EXPECT_EQ(head().footer(), Footer::waiting);
    world.cards = {card("dev.nimbril.vercel", VeskState::Idle,
                        {VeskAction::button("signin", "Sign In", VeskAction::Role::Default)})};
    EXPECT_EQ(head().waiting(), "Checking\u2026") << "a default-role action does not ask";
    world.cards = {card("dev.nimbril.vercel", VeskState::Idle,
                        {VeskAction::button("signin", "Sign In", VeskAction::Role::Primary)})};
    EXPECT_TRUE(head().asksForSetup());
    EXPECT_EQ(head().waiting(), "Waiting for you");
}

struct FailCase {
    const char* name;
    VeskState state;
    bool stale;
    bool slow;
    Footer footer;
};

class FooterTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(FooterTest, TheChangeButtonComesWhenFailingOrSlow) {
    FirstRunWorld world;
    world.install("dev.nimbril.vercel", "Vercel", {option("token", "API token", Kind::password)});
    world.extensions.values[{"dev.nimbril.vercel", "token"}] = std::string("t");
    const auto run = world.make({}, true);
    run->preview(FirstRun::Beat::connect, {}, {ID::vercel});
    run->place({"dev.nimbril.vercel"});
    // A card that still asks for its token does not work.
    std::vector<VeskAction> asking;
    if (GetParam().footer != Footer::working)
        asking.push_back(VeskAction::button("token", "Add Token", VeskAction::Role::Primary));
    world.cards = {card("dev.nimbril.vercel", GetParam().state, asking, GetParam().stale)};
    const ConnectCard shown(*run, *run->pick(ID::vercel), GetParam().slow);
    EXPECT_EQ(shown.footer(), GetParam().footer);
    EXPECT_EQ(shown.changeTitle(), "Change API token");
    run->setEditingSettings(true);
    EXPECT_NE(ConnectCard(*run, *run->pick(ID::vercel), GetParam().slow).footer(), Footer::change)
        << "not while editing settings";
}

INSTANTIATE_TEST_SUITE_P(Cases, FooterTest,
                         ::testing::Values(FailCase{"failure", VeskState::Failure, false, false, Footer::change},
                                           FailCase{"staleFailure", VeskState::Failure, true, false, Footer::change},
                                           FailCase{"staleOther", VeskState::Running, true, false, Footer::waiting},
                                           FailCase{"slow", VeskState::Running, false, true, Footer::change},
                                           FailCase{"working", VeskState::Idle, false, true, Footer::working}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectCardTest, APickWithNoDefinitionsNeverOffersTheChangeButton) {
    world.install("dev.nimbril.gumroad", "Gumroad");
    make();
    run->choose("dev.nimbril.gumroad");
    run->preview(FirstRun::Beat::connect, {}, {ID::stripe});
    run->place({"dev.nimbril.gumroad"});
    world.cards = {card("dev.nimbril.gumroad", VeskState::Failure)};
    EXPECT_TRUE(head(true).isFailing());
    EXPECT_EQ(head(true).footer(), Footer::waiting);
}

TEST_F(ConnectCardTest, BodiesByNeed) {
    EXPECT_EQ(connecting({ID::timer}).body(), Body::nothing);
    run = nullptr;
    FirstRunPick::Findings findings;
    findings.agents = {Agent::codex};
    make(findings);
    EXPECT_EQ(connecting({ID::agents}).body(), Body::agents);
    EXPECT_EQ(head().waiting(), "Connect one to go on");
    run = nullptr;
    world.install("dev.nimbril.linear", "Linear");
    EXPECT_EQ(connecting({ID::linear}).body(), Body::liveVesks);
    EXPECT_EQ(head().waiting(), "Waiting for you");
    EXPECT_TRUE(head().isPlaced()) << "a vesk pick is placed as it comes up";
}

TEST_F(ConnectCardTest, AllAgentsConnectedOnlyWhenEveryFoundOneIs) {
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode, Agent::codex};
    make(findings);
    world.agents.statuses[Agent::claudeCode] = IntegrationStatus::connected();
    const ConnectCard half = connecting({ID::agents});
    EXPECT_TRUE(half.isWorking());
    EXPECT_FALSE(half.allAgentsConnected());
    EXPECT_EQ(half.footer(), Footer::working);
    EXPECT_FALSE(half.offersSkip());
    world.agents.statuses[Agent::codex] = IntegrationStatus::connected();
    EXPECT_TRUE(head().allAgentsConnected());
}

// The access line

struct LineCase {
    const char* owner;
    std::optional<std::string> approval;
    const char* phrase;
    const char* line;
    const char* symbol;
};

class AccessLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(AccessLineTest, PersonalOrTheAccountsWithAdminsAndApproval) {
    const ServiceAccess::Way way{"Way", GetParam().owner, "Admins see the app.", GetParam().approval, std::nullopt};
    EXPECT_EQ(AccessLine::ownerPhrase(way), GetParam().phrase);
    EXPECT_EQ(AccessLine::line(way), GetParam().line);
    EXPECT_EQ(AccessLine::symbol(way), GetParam().symbol);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessLineTest,
    ::testing::Values(LineCase{"you", "An owner approves.", "Personal.", "An owner approves.", "person.fill"},
                      LineCase{"you", std::nullopt, "Personal.", "Admins see the app.", "person.fill"},
                      LineCase{"account", std::nullopt, "Belongs to the account.", "Admins see the app.",
                               "building.2.fill"},
                      LineCase{"account", "An owner approves.", "Belongs to the account.",
                               "Admins see the app. An owner approves.", "building.2.fill"},
                      LineCase{"Account", std::nullopt, "Personal.", "Admins see the app.", "person.fill"},
                      LineCase{"team", std::nullopt, "Personal.", "Admins see the app.", "person.fill"}));

// The agents' rows

TEST(AgentsToConnectRows, EachStatusHasItsLineAndControl) {
    using Control = AgentsToConnect::Control;
    struct Case {
        IntegrationStatus status;
        const char* line;
        Control control;
    };
    for (const Case& c :
         {Case{IntegrationStatus::notInstalled(), "Sessions, and a tap to approve", Control::connect},
          Case{IntegrationStatus::disconnected(), "Sessions, and a tap to approve", Control::connect},
          Case{IntegrationStatus::connected(), "Connected: its sessions show in the notch", Control::connected},
          Case{IntegrationStatus::outdated(), "Set up by another copy of Nimbril", Control::reconnect},
          Case{IntegrationStatus::error("The settings file is not JSON."), "The settings file is not JSON.",
               Control::connect}}) {
        const auto row = AgentsToConnect::row(Agent::codex, c.status);
        EXPECT_EQ(row.name, "Codex");
        EXPECT_EQ(row.symbol, "chevron.left.forwardslash.chevron.right");
        EXPECT_EQ(row.line, c.line);
        EXPECT_EQ(row.control, c.control);
    }
}

TEST_F(ConnectCardTest, ConnectingPlacesOnlyThatAgentsExtensionAndAFailurePlacesNothing) {
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode, Agent::codex, Agent::cursor};
    make(findings);
    AgentsToConnect agents(*run);
    ASSERT_EQ(agents.rows().size(), 3u);
    EXPECT_TRUE(agents.rows().empty() == false && agents.rows()[2].name == "Cursor");
    agents.connect(Agent::claudeCode);
    EXPECT_EQ(run->layout().placedKeys(), (std::unordered_set<std::string>{"dev.nimbril.claude-code"}));
    EXPECT_EQ(agents.rows()[0].control, AgentsToConnect::Control::connected);
    world.agents.failures[Agent::codex] = IntegrationError::malformedConfig("/home/p/.codex/config.toml");
    agents.connect(Agent::codex);
    ASSERT_TRUE(agents.failure());
    EXPECT_EQ(*agents.failure(), IntegrationError::malformedConfig("/home/p/.codex/config.toml").description());
    EXPECT_FALSE(run->layout().placedKeys().contains("dev.nimbril.codex"));
    agents.connect(Agent::cursor);
    EXPECT_TRUE(run->layout().placedKeys().contains("dev.nimbril.cursor"));
    EXPECT_TRUE(agents.failure()) << "a later success does not clear the failure";
}

TEST_F(ConnectCardTest, TheAgentsStepPlacesAsTheAgentsPaneDoesAndThePaneKnowsItPutItIn) {
    NotchLayout person;
    person.left = {{"builtin.pip", EarRule::Always, ChipStyle::Icon}, {"builtin.battery", EarRule::Alerts}};
    person.panel = {{"builtin.timer", PanelSize::Tile, {}}};
    world.layouts.replace(person);
    AgentExtensionPlacement shared(world.layouts);
    world.agentPlacement = &shared;
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode};
    make(findings);
    AgentsToConnect(*run).connect(Agent::claudeCode);

    // The Agents pane's placement on a copy of the same layout, and the onboarding's own for an
    // agent connected before it began, give the same entries.
    LayoutStore pane(std::nullopt, [&] { return person; });
    ASSERT_TRUE(AgentExtensionPlacement(pane).place(Agent::claudeCode));
    EXPECT_EQ(world.layouts.layout(), pane.layout());
    NotchLayout beforeOnboarding = person;
    FirstRunPick::place("dev.nimbril.claude-code", beforeOnboarding);
    EXPECT_EQ(world.layouts.layout(), beforeOnboarding);
    EXPECT_EQ(world.layouts.layout().left[1], (EarItem{"dev.nimbril.claude-code", EarRule::WhenActive}));

    // Disconnecting from the pane later takes out what the first run put in.
    EXPECT_TRUE(shared.takeOut(Agent::claudeCode));
    EXPECT_EQ(world.layouts.layout(), person);
}

TEST_F(ConnectCardTest, ReviewingStepsAwayAndOpensTheAgentsPane) {
    make();
    run->preview(FirstRun::Beat::connect, {}, {ID::agents});
    std::vector<SettingsPane> opened;
    run->onOpenSettingsPane = [&](SettingsPane pane) {
        EXPECT_TRUE(run->isAway()) << "stepped away before the window opens";
        opened.push_back(pane);
    };
    AgentsToConnect(*run).review();
    EXPECT_EQ(opened, std::vector<SettingsPane>{SettingsPane::agents});
}

// The live card

TEST(LiveVesksTest, TheFirstCardOfThePicksSourcesInStoreOrder) {
    const std::vector<VeskPtr> cards{card("other", VeskState::Idle, {}, false, "o"),
                                     card("b", VeskState::Idle, {}, false, "b1"),
                                     card("a", VeskState::Idle, {}, false, "a1")};
    EXPECT_EQ(LiveVesks::firstCard({"a", "b"}, cards)->payload.id, "b1");
    EXPECT_EQ(LiveVesks::firstCard({"c"}, cards), nullptr) << "another source's card is never shown";
    EXPECT_EQ(LiveVesks::slowTitle("Vercel"), "Vercel hasn\u2019t shown anything yet");
    for (const bool asked : {false, true})
        EXPECT_EQ(LiveVesks::slowDetail(std::string("Token rejected."), asked), "Token rejected.");
    EXPECT_EQ(LiveVesks::slowDetail(std::nullopt, true),
              "Check what you typed, or skip it for now and finish setting it up in Settings.");
    EXPECT_EQ(LiveVesks::slowDetail(std::nullopt, false), "Skip it for now and finish setting it up in Settings.")
        << "nothing was typed, so there is nothing to check";
}

// The waits

class ConnectStepTest : public ConnectCardTest {
protected:
    ManualClock clock;
    ManualScheduler scheduler{clock};

    void placedVercel() {
        world.install("dev.nimbril.vercel", "Vercel", {option("token", "Token", Kind::password)});
        world.extensions.values[{"dev.nimbril.vercel", "token"}] = std::string("t");
        make();
        run->preview(FirstRun::Beat::connect, {}, {ID::vercel, ID::linear});
        run->place({"dev.nimbril.vercel"});
    }
};

TEST_F(ConnectStepTest, APlacedPickThatDoesNotWorkTurnsSlowAfterTwentySeconds) {
    placedVercel();
    ConnectStep step(*run, scheduler);
    int told = 0;
    step.onChange = [&] { ++told; };
    step.attach(true);
    scheduler.advance(19.9);
    EXPECT_FALSE(step.isSlow());
    scheduler.advance(0.2);
    EXPECT_TRUE(step.isSlow());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(step.card()->footer(), Footer::change);
    // The change button: editing settings stops the watch and the slow form.
    run->setEditingSettings(true);
    step.update();
    EXPECT_FALSE(step.isSlow());
    EXPECT_EQ(step.card()->body(), Body::preferenceEntry);
    scheduler.advance(60);
    EXPECT_FALSE(step.isSlow());
}

TEST_F(ConnectStepTest, AStaticRenderKeepsThePreviewsSlowFormAndWaitsForNothing) {
    placedVercel();
    run->setPreviewsSlowCard(true);
    ConnectStep step(*run, scheduler);
    step.attach(false);
    EXPECT_TRUE(step.isSlow());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ConnectStepTest, AWorkingPickMovesOnAfterOnePointSixSecondsUnlessAway) {
    for (const bool away : {false, true}) {
        run = nullptr;
        world.cards.clear();
        placedVercel();
        ConnectStep step(*run, scheduler);
        step.attach(true);
        world.cards = {card("dev.nimbril.vercel", VeskState::Idle)};
        step.update();
        if (away) run->stepAway();
        scheduler.advance(1.5);
        EXPECT_EQ(run->queue().front(), ID::vercel);
        scheduler.advance(0.2);
        EXPECT_EQ(run->queue().front(), away ? ID::vercel : ID::linear) << "away: " << away;
        step.detach();
    }
}

TEST_F(ConnectStepTest, APickSkippedDuringTheWaitIsNotMovedOnTwice) {
    placedVercel();
    ConnectStep step(*run, scheduler);
    step.attach(true);
    world.cards = {card("dev.nimbril.vercel", VeskState::Idle)};
    step.update();
    run->next(false);  // without the card telling the step
    scheduler.advance(2);
    ASSERT_EQ(run->queue().size(), 1u);
    EXPECT_EQ(run->queue().front(), ID::linear);
}

TEST_F(ConnectStepTest, TheAgentsMoveOnOnlyOnceEveryFoundAgentIsConnected) {
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode, Agent::codex};
    make(findings);
    run->preview(FirstRun::Beat::connect, {}, {ID::agents, ID::linear});
    ConnectStep step(*run, scheduler);
    step.attach(true);
    AgentsToConnect agents(*run);
    agents.connect(Agent::claudeCode);
    step.update();
    EXPECT_TRUE(step.card()->isWorking());
    scheduler.advance(10);
    EXPECT_EQ(run->queue().front(), ID::agents) << "Continue moves it on, not the wait";
    agents.connect(Agent::codex);
    step.update();
    scheduler.advance(1.5);
    EXPECT_EQ(run->queue().front(), ID::agents);
    scheduler.advance(0.2);
    EXPECT_EQ(run->queue().front(), ID::linear);
}

TEST_F(ConnectStepTest, ANewHeadStartsAfreshAndADetachedStepWaitsForNothing) {
    placedVercel();
    ConnectStep step(*run, scheduler);
    step.attach(true);
    scheduler.advance(21);
    ASSERT_TRUE(step.isSlow());
    run->next(false);
    step.update();
    EXPECT_FALSE(step.isSlow());
    step.detach();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace connect_card_test
}  // namespace nimbril
