// The agents' reads over scripted children.
#include "app/sources/builtins/usage/usage_fetcher.h"

#include "app/integrations/agent_cli.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/sources/builtins/usage/codex_usage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace usage_fetcher_test {

using Kind = UsageOutcome::Kind;

const std::string kLimitless =
    R"({"type":"control_response","response":{"request_id":"nimbril-usage","subtype":"success",)"
    R"("response":{"subscription_type":"pro","rate_limits_available":false}}})";
const std::string kMetered =
    R"({"type":"control_response","response":{"request_id":"nimbril-usage","subtype":"success",)"
    R"("response":{"subscription_type":"pro","rate_limits":{"five_hour":{"utilization":40}}}}})";

class AgentUsageFetcherTest : public ::testing::Test {
protected:
    void fetch(UsageProvider provider, std::optional<std::string> tier = std::nullopt) {
        outcome.reset();
        fetcher.fetch(provider, "/opt/bin/agent", tier, [this](UsageOutcome o) { outcome = std::move(o); });
    }
    // The last child prints `lines` and ends with `status`.
    void answer(const std::vector<std::string>& lines, int status = 0) {
        auto& child = processes.last();
        for (const std::string& line : lines) child.output(line + "\n");
        if (child.isRunning()) child.exit(status);
    }

    ManualClock clock{1'750'000'000};
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher processes;
    FakeHttpClient web;
    InlineBackgroundWork atOnce;
    NoDatabaseReader noDatabases;
    AgentUsageFetcher fetcher{RemoteUsage::Ports{.web = web,
                                                 .processes = processes,
                                                 .scheduler = scheduler,
                                                 .clock = clock,
                                                 .home = "/home/someone",
                                                 .environment = {},
                                                 .hosts = {},
                                                 .background = atOnce,
                                                 .databases = noDatabases}};
    std::optional<UsageOutcome> outcome;
};

TEST_F(AgentUsageFetcherTest, ClaudeIsAskedWithItsControlRequest) {
    fetch(UsageProvider::claude, "default_claude_max_20x");
    const auto& request = processes.last().request();
    EXPECT_EQ(request.arguments, AgentCLI::arguments(UsageProvider::claude));
    EXPECT_EQ(
        processes.last().written(),
        R"({"type":"control_request","request_id":"nimbril-usage","request":{"subtype":"get_usage","skip_behaviors":true}})"
        "\n");
    answer({"{\"type\":\"system\"}", kMetered});
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->kind, Kind::reading);
    EXPECT_TRUE(outcome->value->hasPlanLimits);
    EXPECT_EQ(processes.childCount(), 1u);
}

TEST_F(AgentUsageFetcherTest, AReadingWithoutLimitsAsksTheSignInStatus) {
    struct Case {
        std::optional<std::string> status;  // none: the status run fails
        Kind kind;
    };
    for (const Case& c : {Case{R"({"loggedIn": false})", Kind::signedOut}, Case{R"({"loggedIn": true})", Kind::reading},
                          Case{std::nullopt, Kind::reading}}) {
        fetch(UsageProvider::claude);
        answer({kLimitless});
        ASSERT_FALSE(outcome);
        EXPECT_EQ(processes.last().request().arguments, (std::vector<std::string>{"auth", "status", "--json"}));
        if (c.status)
            answer({*c.status});
        else
            answer({}, 1);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, c.kind) << c.status.value_or("failed");
    }
}

TEST_F(AgentUsageFetcherTest, NoUsageAnswerIsAFailure) {
    fetch(UsageProvider::claude);
    answer({"{\"type\":\"system\"}"}, 1);
    EXPECT_EQ(outcome->kind, Kind::failed);
    fetch(UsageProvider::claude);
    scheduler.advance(20);  // the exchange's limit: the child is asked to end
    EXPECT_TRUE(processes.last().wasAskedToTerminate());
    processes.last().exit(15);
    EXPECT_EQ(outcome->kind, Kind::failed);
}

TEST_F(AgentUsageFetcherTest, CodexGetsItsFourRequestsAndFailsWithoutAnAnswer) {
    fetch(UsageProvider::codex);
    EXPECT_EQ(processes.last().request().arguments, std::vector<std::string>{"app-server"});
    const std::vector<std::string> written = processes.last().writtenLines();
    EXPECT_EQ(written, (std::vector<std::string>{CodexUsage::kRequests.begin(), CodexUsage::kRequests.end()}));
    answer({}, 2);
    EXPECT_EQ(outcome->kind, Kind::failed);
}

}  // namespace usage_fetcher_test
}  // namespace nimbril
