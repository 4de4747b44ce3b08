// The settings gallery's samples: the extensions, agents and listings its pictures are drawn from,
// and what the review sheets and panes make of them.

#include "app/settings/support/settings_gallery_samples.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings/support/agent_connect_review.h"
#include "app/settings/support/settings_gallery_fixtures.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace settings_gallery_samples_test {

using E = InstalledExtension;
constexpr double kNow = 1'800'000'000;

std::vector<std::string> ids(const FixtureExtensionDirectory& host) {
    std::vector<std::string> all;
    for (const InstalledExtension& item : host.items) all.push_back(item.id());
    return all;
}

TEST(SettingsGallerySamples, TheFiveSamplesInTheirStates) {
    FixtureExtensionDirectory host;
    SettingsGallerySamples::fillExtensionHost(host, kNow, std::nullopt);
    // Nothing else ships with the application, so exactly the five samples.
    ASSERT_EQ(ids(host), (std::vector<std::string>{"dev.nimbril.claude-code", "dev.nimbril.stripe",
                                                   "dev.nimbril.vercel", "dev.nimbril.markets", "dev.nimbril.linear"}));
    const E& claude = host.items[0];
    EXPECT_EQ(claude.status, E::Status{E::Running{}});
    EXPECT_TRUE(claude.isEnabled);
    EXPECT_EQ(claude.manifest.version, "1.2.0");
    EXPECT_EQ(claude.lastRunAt, kNow - 12);
    ASSERT_TRUE(claude.manifest.preferences);
    ASSERT_EQ(claude.manifest.preferences->size(), 1u);
    EXPECT_EQ(claude.manifest.preferences->front().title, "Notify on attention");
    EXPECT_EQ(claude.manifest.preferences->front().defaultValue, PreferenceValue{true});

    const E& stripe = host.items[1];
    EXPECT_FALSE(stripe.isEnabled);
    EXPECT_EQ(stripe.status, E::Status{E::NeedsSetup{{"Restricted key"}}});
    EXPECT_EQ(stripe.lastRunAt, std::nullopt);
    ASSERT_TRUE(stripe.manifest.preferences);
    std::vector<std::string> options;
    for (const PreferenceDefinition& option : *stripe.manifest.preferences) options.push_back(option.name);
    EXPECT_EQ(options, (std::vector<std::string>{"apiKey", "currency", "includeRefunds"}));
    EXPECT_EQ(stripe.manifest.access, std::nullopt) << "no shipped manifest to take it from";

    const E& vercel = host.items[2];
    EXPECT_EQ(vercel.status, E::Status{E::Crashed{"Worker exceeded 64MB heap limit"}});
    EXPECT_EQ(vercel.lastError, "Worker exceeded 64MB heap limit");
    EXPECT_EQ(vercel.heapBytes, 64'000'000);

    const E& markets = host.items[3];
    EXPECT_EQ(markets.origin, E::Origin::user);
    EXPECT_TRUE(markets.isDevelopment);
    EXPECT_EQ(markets.status, E::Status{E::Idle{}});
    EXPECT_EQ(markets.manifest.author.value_or("").rfind("Community \u00b7 ", 0), 0u) << *markets.manifest.author;

    // Sign-ins only for Linear: two connections, the older one needing reconnection.
    EXPECT_TRUE(host.signIns("dev.nimbril.stripe").empty());
    const std::vector<ExtensionSignIn> linear = host.signIns("dev.nimbril.linear");
    ASSERT_EQ(linear.size(), 1u);
    EXPECT_EQ(linear[0].problem, std::nullopt);
    ASSERT_EQ(linear[0].connections.size(), 2u);
    EXPECT_EQ(linear[0].connections[0].connectedAt, kNow - 3 * 86400);
    EXPECT_FALSE(linear[0].connections[0].needsReconnect);
    EXPECT_EQ(linear[0].connections[1].connectedAt, kNow - 40 * 86400);
    EXPECT_TRUE(linear[0].connections[1].needsReconnect);
}

TEST(SettingsGallerySamples, OptionsSecretsAndSwitchesStayInTheHost) {
    FixtureExtensionDirectory host;
    SettingsGallerySamples::fillExtensionHost(host, kNow, std::nullopt);
    // Switching Stripe on leaves it waiting for its key.
    host.setEnabled(true, "dev.nimbril.stripe");
    EXPECT_TRUE(host.items[1].isEnabled);
    EXPECT_EQ(host.items[1].status, E::Status{E::NeedsSetup{{"Restricted key"}}});
    // GitHub's token is kept as a saved secret even while GitHub is not listed.
    EXPECT_TRUE(host.hasSecret("token", "dev.nimbril.github"));
    EXPECT_TRUE(host.preferenceValue("token", "dev.nimbril.github").has_value());
    // The options' defaults show through.
    EXPECT_EQ(host.preferenceValue("currency", "dev.nimbril.stripe"), PreferenceValue{std::string("usd")});
}

TEST(SettingsGallerySamples, ShippedManifestsJoinTheSamples) {
    testing::TempFolder shipped;
    shipped.write("github/package.json", R"({"version": "3.1.0", "nimbril": {"id": "dev.nimbril.github",
        "title": "GitHub", "access": {"reads": "Pull requests.", "ways": []}}})");
    shipped.write("stripe/package.json", R"({"nimbril": {"id": "dev.nimbril.stripe", "title": "Stripe",
        "access": {"reads": "Charges and refunds.", "ways": []}}})");
    shipped.write("google-calendar/package.json", "{ not json");
    const std::optional<std::filesystem::path> folder = shipped.path();
    FixtureExtensionDirectory host;
    SettingsGallerySamples::fillExtensionHost(host, kNow, folder);
    // GitHub is listed after the five; the unreadable calendar is left out.
    ASSERT_EQ(host.items.size(), 6u);
    const E& github = host.items[5];
    EXPECT_EQ(github.id(), "dev.nimbril.github");
    EXPECT_EQ(github.manifest.version, "3.1.0");
    EXPECT_EQ(github.origin, E::Origin::bundled);
    EXPECT_EQ(github.lastRunAt, kNow - 20);
    // Stripe takes its access description from the shipped manifest, and nothing else.
    ASSERT_TRUE(host.items[1].manifest.access);
    EXPECT_EQ(host.items[1].manifest.access->reads, "Charges and refunds.");
    EXPECT_EQ(host.items[1].manifest.title, "Stripe");
    // A name that leaves the folder reads nothing.
    EXPECT_EQ(SettingsGallerySamples::bundledManifest(folder, "../github"), std::nullopt);
    EXPECT_EQ(SettingsGallerySamples::bundledManifest(std::nullopt, "github"), std::nullopt);
}

// The agents as the Agents pane and its review sheets draw them.
TEST(SettingsGallerySamples, TheAgentsStatusesAndWhatConnectingCodexReviews) {
    FixtureAgentDirectory agents;
    FixtureAgentQuestionDirectory questions;
    SettingsGalleryFixtures::fillAgents(agents, questions, kNow, false);
    EXPECT_EQ(agents.status(Agent::claudeCode).kind, IntegrationStatus::Kind::connected);
    EXPECT_EQ(agents.status(Agent::codex).kind, IntegrationStatus::Kind::disconnected);
    EXPECT_EQ(agents.status(Agent::cursor), IntegrationStatus::error("Couldn\u2019t find ~/.cursor"));
    EXPECT_EQ(agents.lastEventAt(Agent::claudeCode), kNow - 132);
    EXPECT_EQ(questions.status(Agent::codex).kind, IntegrationStatus::Kind::outdated);
    EXPECT_EQ(questions.status(Agent::cursor).kind, IntegrationStatus::Kind::notInstalled);

    // Codex has no plan yet: the review is a plain "Connect Codex" with the explanation only.
    for (Agent agent : {Agent::codex, Agent::cursor}) {
        const IntegrationResult<PlannedChange> plan = agents.plannedChange(agent);
        ASSERT_FALSE(plan.ok());
        EXPECT_EQ(plan.error().kind, IntegrationError::Kind::notYetAvailable);
        EXPECT_FALSE(questions.plannedChange(agent).ok());
    }
    const AgentConnectReview codex = AgentConnectReview::review(Agent::codex, agents);
    EXPECT_EQ(codex.title(), "Connect Codex");
    EXPECT_EQ(codex.confirmLabel(), "Connect");
    EXPECT_EQ(codex.unexpectedErrorMessage(), std::nullopt);
    EXPECT_TRUE(codex.diffItems.empty());
    EXPECT_EQ(codex.result.error().description(), "Codex integration isn\u2019t available yet.");

    // Claude Code's hooks add SessionStart and Notification to the small settings file.
    const AgentConnectReview claude = AgentConnectReview::review(Agent::claudeCode, agents);
    ASSERT_TRUE(claude.result.ok());
    EXPECT_EQ(claude.title(), "Connect Claude Code");
    EXPECT_EQ(claude.result.value().configPath, "~/.claude/settings.json");
    const std::string& after = claude.result.value().after;
    EXPECT_LT(after.find("\"SessionStart\""), after.find("\"Notification\""));
    EXPECT_NE(after.find("claude-code dev.nimbril.claude-code 0 claude"), std::string::npos);
    EXPECT_FALSE(claude.diffItems.empty());
    const AgentConnectReview asking = AgentConnectReview::questions(Agent::claudeCode, questions);
    ASSERT_TRUE(asking.result.ok());
    EXPECT_EQ(asking.title(), "Let Claude Code Ask You");
    EXPECT_NE(asking.result.value().after.find("\"mcp__nimbril\""), std::string::npos);
    ASSERT_TRUE(asking.result.value().runs);
    EXPECT_EQ(asking.result.value().runs->rfind("claude mcp add --scope user nimbril -- ", 0), 0u);

    // Waiting for a first event: no last event, the statuses as they were.
    FixtureAgentDirectory waiting;
    SettingsGalleryFixtures::fillAgents(waiting, questions, kNow, true);
    EXPECT_EQ(waiting.lastEventAt(Agent::claudeCode), std::nullopt);
    EXPECT_EQ(waiting.status(Agent::codex).kind, IntegrationStatus::Kind::disconnected);
}

}  // namespace settings_gallery_samples_test
}  // namespace nimbril
