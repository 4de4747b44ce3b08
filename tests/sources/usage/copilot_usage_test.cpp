#include "app/sources/builtins/usage/copilot_usage.h"

#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"

#include "tests/sources/usage/remote_usage_fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace copilot_usage_test {

using json = nlohmann::json;
using Kind = UsageOutcome::Kind;

TEST(CopilotQuotas, SnapshotsGiveTheirShareUsed) {
    struct Case {
        json snapshot;
        std::optional<double> fraction;
    };
    for (const Case& c :
         {Case{{{"entitlement", 300}, {"remaining", 75}}, 0.75},
          Case{{{"entitlement", 300}, {"percent_remaining", 10}}, 0.9},
          Case{{{"entitlement", 300}, {"remaining", 450}}, 0.0},
          Case{{{"unlimited", true}, {"entitlement", 300}}, std::nullopt},
          Case{{{"has_quota", false}, {"entitlement", 300}, {"remaining", 1}}, std::nullopt},
          Case{{{"entitlement", 0}, {"remaining", 1}}, std::nullopt}, Case{{{"entitlement", 300}}, std::nullopt}}) {
        const UsageOutcome outcome = RemoteUsage::parseCopilot({{"quota_snapshots", {{"chat", c.snapshot}}}}, 0);
        ASSERT_EQ(outcome.kind, Kind::reading) << c.snapshot.dump();
        if (c.fraction) {
            ASSERT_EQ(outcome.value->meters.size(), 1u) << c.snapshot.dump();
            EXPECT_NEAR(outcome.value->meters.front().fraction, *c.fraction, 1e-12) << c.snapshot.dump();
            EXPECT_EQ(outcome.value->meters.front().label, "Chat");
        } else {
            EXPECT_TRUE(outcome.value->meters.empty()) << c.snapshot.dump();
        }
        EXPECT_EQ(outcome.value->hasPlanLimits, c.fraction.has_value());
    }
}

TEST(CopilotQuotas, FullestMeterFirstWithTheResetDate) {
    const json answer = {{"quota_reset_date", "2025-07-01"},
                         {"quota_snapshots",
                          {{"premium_interactions", {{"entitlement", 100}, {"remaining", 90}}},
                           {"chat", {{"entitlement", 100}, {"remaining", 80}}}}}};
    const UsageOutcome outcome = RemoteUsage::parseCopilot(answer, 5);
    ASSERT_EQ(outcome.kind, Kind::reading);
    ASSERT_EQ(outcome.value->meters.size(), 2u);
    EXPECT_EQ(outcome.value->meters[0].label, "Chat");
    EXPECT_EQ(outcome.value->meters[1].label, "Premium requests");
    EXPECT_EQ(outcome.value->meters[0].resetsAt, 1751328000.0);
    EXPECT_EQ(outcome.value->fetchedAt, 5);
}

TEST(CopilotQuotas, PlanOnlyWithUnlimitedQuotasHasNoLimitsAndNothingIsSignedOut) {
    const UsageOutcome pro = RemoteUsage::parseCopilot(
        {{"copilot_plan", "individual"}, {"quota_snapshots", {{"chat", {{"unlimited", true}}}}}}, 0);
    ASSERT_EQ(pro.kind, Kind::reading);
    EXPECT_EQ(pro.value->plan, "Pro");
    EXPECT_TRUE(pro.value->meters.empty());
    EXPECT_FALSE(pro.value->hasPlanLimits);
    EXPECT_EQ(RemoteUsage::parseCopilot(json::object(), 0).kind, Kind::signedOut);
}

TEST(CopilotPlan, NamesFromTheKindAndFreeAccessWins) {
    struct Case {
        json answer;
        std::optional<std::string> plan;
    };
    for (const Case& c :
         {Case{{{"copilot_plan", "individual"}}, "Pro"}, Case{{{"copilot_plan", "individual_pro"}}, "Pro+"},
          Case{{{"copilot_plan", "business"}}, "Business"}, Case{{{"copilot_plan", "enterprise"}}, "Enterprise"},
          Case{{{"copilot_plan", "Business"}}, std::nullopt},
          Case{{{"copilot_plan", "enterprise"}, {"access_type_sku", "free_limited_copilot"}}, "Free"},
          Case{{{"access_type_sku", "FREE"}}, std::nullopt}}) {
        EXPECT_EQ(RemoteUsage::copilotPlan(c.answer), c.plan) << c.answer.dump();
    }
}

class CopilotReaderTest : public ::testing::Test, protected testing::RemoteUsageFakes {
protected:
    CopilotReaderTest() : RemoteUsageFakes(50) {}

    void read() {
        RemoteUsage::copilot(ports, "/usr/bin/gh", 50, [this](UsageOutcome o) { outcome = std::move(o); });
    }
    // The gh child prints `line` and ends.
    void ghPrints(const std::string& text, int status = 0) {
        FakeChildProcessLauncher::Child& gh = processes.last();
        gh.output(text);
        if (gh.isRunning()) gh.exit(status);
    }

    const std::string address = "https://github.test/copilot_internal/user";
    RemoteUsage::Ports ports = remotePorts(
        "/home/someone", {.cursorWeb = "", .githubAPI = "https://github.test", .grokAPI = "", .grokSignInHost = ""},
        {{"PATH", "/usr/bin"}});
    std::optional<UsageOutcome> outcome;
};

TEST_F(CopilotReaderTest, RunsGhAuthTokenAndSendsTheTokenOnce) {
    web.answer(address, HttpAnswer{200, R"({"copilot_plan":"business"})", HttpError::none, {}});
    read();
    EXPECT_EQ(processes.last().request().arguments, (std::vector<std::string>{"auth", "token"}));
    EXPECT_EQ(processes.last().request().program, "/usr/bin/gh");
    ghPrints("  gho_abc123  \n");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->plan, "Business");
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests().front().headers, (RemoteUsage::Headers{{"Accept", "application/json"},
                                                                    {"Authorization", "token gho_abc123"},
                                                                    {"X-GitHub-Api-Version", "2025-04-01"}}));
}

TEST_F(CopilotReaderTest, UnusableTokensAreSignedOutWithoutARequest) {
    for (const char* printed : {"not logged in to any hosts\n", "\xff\xfe\n", "   \n"}) {
        outcome.reset();
        read();
        ghPrints(printed, 1);
        ASSERT_TRUE(outcome) << printed;
        EXPECT_EQ(outcome->kind, Kind::signedOut) << printed;
    }
    read();
    processes.last().exit(1);
    EXPECT_EQ(outcome->kind, Kind::signedOut);
    processes.setLaunchFailure("cannot start");
    outcome.reset();
    read();
    EXPECT_EQ(outcome->kind, Kind::signedOut);
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(CopilotReaderTest, AnswersMapToOutcomes) {
    struct Case {
        int status;
        Kind kind;
    };
    for (const Case& c : {Case{401, Kind::signedOut}, Case{404, Kind::noPlan}, Case{500, Kind::failed}}) {
        web.answer(address, HttpAnswer{c.status, "{}", HttpError::none, {}});
        outcome.reset();
        read();
        ghPrints("gho_token\n");
        ASSERT_TRUE(outcome) << c.status;
        EXPECT_EQ(outcome->kind, c.kind) << c.status;
    }
}

}  // namespace copilot_usage_test
}  // namespace nimbril
