#include "app/settings/panes/agents_pane_presenter.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/integrations/agent_integrations.h"
#include "app/layout/layout_store.h"
#include "app/platform/clock.h"
#include "app/shell/agent_extension_placement.h"
#include "app/settings/support/live_agent_directories.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace agents_pane_presenter_test {

namespace fs = std::filesystem;
using testing::readText;
using testing::TempFolder;
using testing::writeText;
using Purpose = AgentConnectReview::Purpose;

// A question directory that answers when the test says so, and counts what it was asked.
class ScriptedQuestions final : public AgentQuestionDirectory {
public:
    IntegrationStatus status(Agent agent) const override {
        const auto found = statuses.find(agent);
        return found == statuses.end() ? IntegrationStatus::disconnected() : found->second;
    }
    void refresh() override {
        calls.push_back("questions.refresh");
        for (const auto& [agent, status] : found) statuses[agent] = status;
        found.clear();
    }
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const override {
        if (planFails) return *planFails;
        return PlannedChange{agent, "/h/.cursor/mcp.json", "{}", "{\n  \"mcpServers\": {}\n}", "/b", std::nullopt};
    }
    void connect(Agent agent, PlannedChange, Done done) override {
        calls.push_back("questions.connect");
        pending.push_back([this, agent, done = std::move(done)](IntegrationResult<void> outcome) {
            if (outcome.ok()) statuses[agent] = IntegrationStatus::connected();
            if (onChanged) onChanged();
            done(outcome);
        });
    }
    void disconnect(Agent agent, Done done) override {
        calls.push_back("questions.disconnect");
        pending.push_back([this, agent, done = std::move(done)](IntegrationResult<void> outcome) {
            if (outcome.ok()) statuses[agent] = IntegrationStatus::disconnected();
            if (onChanged) onChanged();
            done(outcome);
        });
    }
    void setOnChanged(std::function<void()> changed) override { onChanged = std::move(changed); }

    std::map<Agent, IntegrationStatus> statuses;
    // What the next refresh finds.
    std::map<Agent, IntegrationStatus> found;
    std::optional<IntegrationError> planFails;
    std::vector<std::string> calls;
    std::vector<std::function<void(IntegrationResult<void>)>> pending;
    std::function<void()> onChanged;
};

// Counts the refreshes of the live hooks directory.
class CountingDirectory final : public AgentDirectory {
public:
    CountingDirectory(AgentDirectory& inner, std::vector<std::string>& calls) : m_inner(inner), m_calls(calls) {}
    IntegrationStatus status(Agent agent) const override { return m_inner.status(agent); }
    std::optional<double> lastEventAt(Agent agent) const override { return m_inner.lastEventAt(agent); }
    void refresh() override {
        m_calls.push_back("hooks.refresh");
        m_inner.refresh();
    }
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const override { return m_inner.plannedChange(agent); }
    IntegrationResult<void> connect(Agent agent, const PlannedChange& reviewed) override {
        m_calls.push_back("hooks.connectReviewed");
        return m_inner.connect(agent, reviewed);
    }
    IntegrationResult<void> connect(Agent agent) override {
        m_calls.push_back("hooks.connect");
        return m_inner.connect(agent);
    }
    IntegrationResult<void> disconnect(Agent agent) override { return m_inner.disconnect(agent); }
    void setOnChanged(std::function<void()> onChanged) override { m_inner.setOnChanged(std::move(onChanged)); }

private:
    AgentDirectory& m_inner;
    std::vector<std::string>& m_calls;
};

class AgentsPanePresenterTest : public ::testing::Test {
protected:
    AgentsPanePresenterTest() {
        paths = {temp / "home/.claude", temp / "home/.codex", temp / "home/.cursor", temp / "support"};
        writeText(temp / "bundle/nimbril-hook", "#!/bin/sh\n");
        fs::create_directories(paths.claudeDir);
        writeText(settingsFile(), "{}");
        integrations.emplace(paths, clock, temp / "bundle/nimbril-hook");
        live.emplace(*integrations);
        counting.emplace(*live, questions.calls);
        presenter.emplace(*counting, questions, scratchPlacement);
        presenter->onChanged = [this] { ++changes; };
    }
    fs::path settingsFile() const { return paths.claudeDir / "settings.json"; }

    TempFolder temp;
    AgentPaths paths;
    ManualClock clock{1000};
    ScriptedQuestions questions;
    std::optional<AgentIntegrations> integrations;
    std::optional<LiveAgentDirectory> live;
    std::optional<CountingDirectory> counting;
    // Where connecting puts an extension, for the tests that do not look at the layout.
    LayoutStore scratchLayouts{std::nullopt, [] { return NotchLayout{}; }};
    AgentExtensionPlacement scratchPlacement{scratchLayouts};
    std::optional<AgentsPanePresenter> presenter;
    int changes = 0;
};

TEST_F(AgentsPanePresenterTest, AppearingRefreshesHooksFirstAndConnectingDoesNot) {
    presenter->appeared();
    EXPECT_EQ(questions.calls, (std::vector<std::string>{"hooks.refresh", "questions.refresh"}));
    presenter->review(Agent::claudeCode, Purpose::sessions);
    presenter->confirmReview();
    EXPECT_EQ(questions.calls,
              (std::vector<std::string>{"hooks.refresh", "questions.refresh", "hooks.connectReviewed"}));
}

// When the pane looks at the agents' folders again: each time it comes on screen or is brought
// forward by a request, and when its window comes back from behind another; never while its
// window only stays in front.
TEST_F(AgentsPanePresenterTest, ThePaneLooksAgainEachTimeItComesForward) {
    using Step = void (AgentsPanePresenter::*)();
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int refreshes;
    };
    const std::vector<Case> cases = {
        {"on screen", {&AgentsPanePresenter::appeared}, 1},
        {"brought forward twice", {&AgentsPanePresenter::appeared, &AgentsPanePresenter::appeared}, 2},
        {"the window activated without having gone behind", {&AgentsPanePresenter::cameForward}, 0},
        {"back from behind",
         {&AgentsPanePresenter::appeared, &AgentsPanePresenter::wentBehind, &AgentsPanePresenter::cameForward},
         2},
        {"back from behind, then activated again",
         {&AgentsPanePresenter::wentBehind, &AgentsPanePresenter::cameForward, &AgentsPanePresenter::cameForward},
         1},
        {"a request while behind, then the activation it brings",
         {&AgentsPanePresenter::wentBehind, &AgentsPanePresenter::appeared, &AgentsPanePresenter::cameForward},
         1},
        {"behind, and still behind", {&AgentsPanePresenter::wentBehind, &AgentsPanePresenter::wentBehind}, 0},
        // The window manager activates the window late or not at all: the person may go on in
        // the terminal and come back by a click, with no loss of the keyboard seen in between.
        {"a request while the window is not in front, then a click on it",
         {&AgentsPanePresenter::appearedBehind, &AgentsPanePresenter::cameForward}, 2},
        {"a request while not in front, then activated twice",
         {&AgentsPanePresenter::appearedBehind, &AgentsPanePresenter::cameForward, &AgentsPanePresenter::cameForward},
         2},
    };
    for (const Case& c : cases) {
        AgentsPanePresenter pane(*counting, questions, scratchPlacement);
        questions.calls.clear();
        for (const Step step : c.steps) (pane.*step)();
        std::vector<std::string> wanted;
        for (int i = 0; i < c.refreshes; ++i) wanted.insert(wanted.end(), {"hooks.refresh", "questions.refresh"});
        EXPECT_EQ(questions.calls, wanted) << c.what;
    }
}

// An agent's folder that comes or goes while the pane is open shows when the pane looks again,
// redrawn once; looking again with nothing changed redraws nothing, so a press under way stays.
TEST_F(AgentsPanePresenterTest, AnAgentThatArrivesOrGoesShowsWhenThePaneLooksAgain) {
    presenter->appeared();
    ASSERT_EQ(integrations->status(Agent::codex), IntegrationStatus::notInstalled());
    EXPECT_EQ(changes, 0) << "nothing changed since the rows were read";

    fs::create_directories(paths.codexDir);
    presenter->wentBehind();
    EXPECT_EQ(integrations->status(Agent::codex), IntegrationStatus::notInstalled()) << "not looked at yet";
    presenter->cameForward();
    EXPECT_EQ(integrations->status(Agent::codex), IntegrationStatus::disconnected());
    EXPECT_EQ(changes, 1);

    presenter->appeared();
    EXPECT_EQ(changes, 1) << "looked again, nothing changed";

    fs::remove_all(paths.codexDir);
    presenter->appeared();
    EXPECT_EQ(integrations->status(Agent::codex), IntegrationStatus::notInstalled());
    EXPECT_EQ(changes, 2);

    // The question server's statuses count as well.
    questions.found[Agent::cursor] = IntegrationStatus::connected();
    presenter->appeared();
    EXPECT_EQ(questions.status(Agent::cursor), IntegrationStatus::connected());
    EXPECT_EQ(changes, 3);
}

TEST_F(AgentsPanePresenterTest, ConnectThroughTheReviewThenDisconnectLeavesTheFileAsItWas) {
    const std::string before = readText(settingsFile());
    presenter->appeared();
    presenter->review(Agent::claudeCode, Purpose::sessions);
    ASSERT_TRUE(presenter->reviewing());
    EXPECT_EQ(presenter->reviewing()->title(), "Connect Claude Code");
    EXPECT_FALSE(presenter->reviewing()->diffItems.empty());
    EXPECT_EQ(readText(settingsFile()), before) << "a review writes nothing";
    // Cancelling writes nothing either.
    presenter->cancelReview();
    EXPECT_FALSE(presenter->reviewing());
    EXPECT_EQ(readText(settingsFile()), before);
    EXPECT_EQ(integrations->status(Agent::claudeCode), IntegrationStatus::disconnected());

    presenter->review(Agent::claudeCode, Purpose::sessions);
    const int changesBefore = changes;
    presenter->confirmReview();
    EXPECT_FALSE(presenter->reviewing());
    EXPECT_GT(changes, changesBefore);
    EXPECT_EQ(integrations->status(Agent::claudeCode), IntegrationStatus::connected());
    EXPECT_NE(readText(settingsFile()), before);
    EXPECT_FALSE(presenter->errorMessage());

    presenter->askToDisconnect(Agent::claudeCode, Purpose::sessions);
    EXPECT_EQ(presenter->disconnectTitle(), "Disconnect Claude Code?");
    EXPECT_EQ(presenter->disconnectMessage(), connectionExplanation(Purpose::sessions, Agent::claudeCode));
    presenter->confirmDisconnect();
    EXPECT_FALSE(presenter->disconnecting());
    EXPECT_EQ(integrations->status(Agent::claudeCode), IntegrationStatus::disconnected());
    EXPECT_EQ(readText(settingsFile()), before);
}

TEST_F(AgentsPanePresenterTest, AFileChangedAfterTheReviewIsRefusedWithItsSentence) {
    presenter->review(Agent::claudeCode, Purpose::sessions);
    writeText(settingsFile(), "{\"edited\": true}");
    presenter->confirmReview();
    ASSERT_TRUE(presenter->errorMessage());
    EXPECT_EQ(*presenter->errorMessage(),
              IntegrationError::configChangedSincePreview(settingsFile().string()).description());
    EXPECT_EQ(readText(settingsFile()), "{\"edited\": true}");
    presenter->dismissError();
    EXPECT_FALSE(presenter->errorMessage());
}

TEST_F(AgentsPanePresenterTest, AFailedHooksPlanConnectsAfreshOnConfirm) {
    // Cursor's folder is missing: planning fails, the review shows why, confirming plans again.
    presenter->review(Agent::cursor, Purpose::sessions);
    ASSERT_TRUE(presenter->reviewing());
    EXPECT_FALSE(presenter->reviewing()->result.ok());
    EXPECT_TRUE(presenter->reviewing()->unexpectedErrorMessage());
    presenter->confirmReview();
    EXPECT_EQ(questions.calls.back(), "hooks.connect");
    EXPECT_TRUE(presenter->errorMessage());
}

TEST_F(AgentsPanePresenterTest, QuestionsConnectLaterAndAFailureShowsWhenItArrives) {
    presenter->review(Agent::cursor, Purpose::questions);
    ASSERT_TRUE(presenter->reviewing());
    EXPECT_EQ(presenter->reviewing()->title(), "Let Cursor Ask You");
    presenter->confirmReview();
    ASSERT_EQ(questions.pending.size(), 1u);
    EXPECT_FALSE(presenter->errorMessage());
    questions.pending[0](IntegrationResult<void>::success());
    EXPECT_EQ(questions.status(Agent::cursor), IntegrationStatus::connected());
    EXPECT_FALSE(presenter->errorMessage());

    presenter->askToDisconnect(Agent::cursor, Purpose::questions);
    EXPECT_EQ(presenter->disconnectTitle(), "Stop Cursor asking in the notch?");
    EXPECT_EQ(presenter->disconnectMessage(), connectionExplanation(Purpose::questions, Agent::cursor));
    presenter->confirmDisconnect();
    ASSERT_EQ(questions.pending.size(), 2u);
    questions.pending[1](IntegrationError::cliFailed("claude: permission denied"));
    EXPECT_EQ(presenter->errorMessage(), IntegrationError::cliFailed("claude: permission denied").description());
}

TEST_F(AgentsPanePresenterTest, AFailedQuestionsPlanOnlyShowsItsError) {
    questions.planFails = IntegrationError::malformedConfig("/h/.cursor/mcp.json");
    presenter->review(Agent::cursor, Purpose::questions);
    presenter->confirmReview();
    EXPECT_TRUE(questions.pending.empty());
    EXPECT_EQ(presenter->errorMessage(), IntegrationError::malformedConfig("/h/.cursor/mcp.json").description());
}

TEST_F(AgentsPanePresenterTest, CancellingTheDialogKeepsThePurposeForItsTexts) {
    presenter->askToDisconnect(Agent::codex, Purpose::questions);
    EXPECT_EQ(presenter->disconnectTitle(), "Stop Codex asking in the notch?");
    presenter->cancelDisconnect();
    EXPECT_FALSE(presenter->disconnecting());
    EXPECT_EQ(presenter->disconnectTitle(), "");
    presenter->askToDisconnect(Agent::codex, Purpose::sessions);
    EXPECT_EQ(presenter->disconnectTitle(), "Disconnect Codex?");
    EXPECT_EQ(presenter->disconnectMessage(), connectionExplanation(Purpose::sessions, Agent::codex));
}

TEST_F(AgentsPanePresenterTest, AnAnswerAfterThePaneWentIsIgnored) {
    presenter->review(Agent::cursor, Purpose::questions);
    presenter->confirmReview();
    ASSERT_EQ(questions.pending.size(), 1u);
    presenter.reset();
    // The pane let go of both directories' news; its late answer touches nothing of it (ASan).
    EXPECT_FALSE(questions.onChanged);
    questions.pending[0](IntegrationError::cliFailed("late"));
    EXPECT_EQ(questions.status(Agent::cursor), IntegrationStatus::disconnected());
}

// The hooks report to the agent's extension, so a connection that holds places it and a
// disconnection takes out what connecting put in; anything that fails leaves the layout alone.
TEST_F(AgentsPanePresenterTest, OnlyAConnectionThatHoldsPlacesTheExtensionAndDisconnectingTakesItOut) {
    NotchLayout person;
    person.left = {{"builtin.pip", EarRule::Always, ChipStyle::Icon}};
    person.panel = {{"builtin.timer", PanelSize::Tile, {}}};
    LayoutStore layouts(std::nullopt, [&] { return person; });
    AgentExtensionPlacement placement(layouts);
    presenter.reset();
    presenter.emplace(*counting, questions, placement);
    const auto placed = [&](const char* key) { return layouts.layout().placedKeys().contains(key); };

    // Refused: the file changed after the review.
    presenter->review(Agent::claudeCode, Purpose::sessions);
    writeText(settingsFile(), "{\"edited\": true}");
    presenter->confirmReview();
    ASSERT_TRUE(presenter->errorMessage());
    EXPECT_EQ(layouts.layout(), person);
    // Failed: Cursor's folder is missing.
    presenter->review(Agent::cursor, Purpose::sessions);
    presenter->confirmReview();
    EXPECT_EQ(layouts.layout(), person);
    // The question server has no extension of its own to place.
    presenter->review(Agent::codex, Purpose::questions);
    presenter->confirmReview();
    ASSERT_EQ(questions.pending.size(), 1u);
    questions.pending[0](IntegrationResult<void>::success());
    EXPECT_EQ(layouts.layout(), person);

    presenter->dismissError();
    presenter->review(Agent::claudeCode, Purpose::sessions);
    presenter->confirmReview();
    EXPECT_FALSE(presenter->errorMessage());
    EXPECT_TRUE(placed("dev.nimbril.claude-code"));
    EXPECT_EQ(layouts.layout().left[1], (EarItem{"dev.nimbril.claude-code", EarRule::WhenActive}));
    EXPECT_EQ(layouts.layout().panel.front(), (PanelItem{"dev.nimbril.claude-code", PanelSize::Row, {}}));

    // A disconnection that fails keeps it; one that holds gives the person's layout back.
    const std::string connected = readText(settingsFile());
    writeText(settingsFile(), "{ not json");
    presenter->askToDisconnect(Agent::claudeCode, Purpose::sessions);
    presenter->confirmDisconnect();
    ASSERT_TRUE(presenter->errorMessage());
    EXPECT_TRUE(placed("dev.nimbril.claude-code"));
    writeText(settingsFile(), connected);
    presenter->dismissError();
    presenter->askToDisconnect(Agent::claudeCode, Purpose::sessions);
    presenter->confirmDisconnect();
    EXPECT_FALSE(presenter->errorMessage());
    EXPECT_EQ(layouts.layout(), person);
}

}  // namespace agents_pane_presenter_test
}  // namespace nimbril
