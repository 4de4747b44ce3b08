#include "app/sources/builtins/usage/grok_usage.h"

#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"

#include "tests/sources/usage/remote_usage_fakes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {
namespace grok_usage_test {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Kind = UsageOutcome::Kind;

constexpr double kNow = 1751328000;  // 2025-07-01 00:00:00 UTC
constexpr const char* kHost = "auth.grok.test";

TEST(GrokToken, SignInHostFirstExpiredOnesPassedOver) {
    struct Case {
        std::string_view name;
        json file;
        std::optional<std::string> token;
    };
    const Case cases[] = {
        {"host expired, other live",
         {{"https://auth.grok.test", {{"key", "host"}, {"expires_at", kNow - 1}}},
          {"other", {{"key", "other"}, {"expires_at", kNow + 60}}}},
         "other"},
        {"both live", {{"zz", {{"key", "other"}}}, {"a-auth.grok.test", {{"key", "host"}}}}, "host"},
        {"others by key", {{"b", {{"key", "second"}}}, {"a", {{"key", "first"}}}}, "first"},
        {"milliseconds expiry", {{"a", {{"key", "k"}, {"expires_at", (kNow - 1) * 1000}}}}, std::nullopt},
        {"iso expiry", {{"a", {{"key", "k"}, {"expires_at", "2025-06-30T23:59:59Z"}}}}, std::nullopt},
        {"expiry at now", {{"a", {{"key", "k"}, {"expires_at", kNow}}}}, std::nullopt},
        {"unreadable expiry is live", {{"a", {{"key", "k"}, {"expires_at", "soon"}}}}, "k"},
        {"empty and keyless passed over", {{"a", json::object()}, {"b", {{"key", ""}}}, {"c", {{"key", "c"}}}}, "c"},
        {"not objects", {{"a", "k"}, {"b", 1}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteUsage::grokToken(c.file.dump(), kNow, kHost), c.token) << c.name;
    EXPECT_EQ(RemoteUsage::grokToken("[]", kNow, kHost), std::nullopt);
    EXPECT_EQ(RemoteUsage::grokToken("not json", kNow, kHost), std::nullopt);
}

TEST(GrokBilling, FiguresGiveOneMeterNoLimitsOrFailure) {
    struct Case {
        std::string_view name;
        json billing;
        Kind kind;
        std::optional<std::string> label;
        double fraction;
    };
    const Case cases[] = {
        {"weekly percent",
         {{"config", {{"creditUsagePercent", 25}, {"currentPeriod", {{"type", "USAGE_PERIOD_TYPE_WEEKLY"}}}}}},
         Kind::reading,
         "Week",
         0.25},
        {"monthly",
         {{"creditUsagePercent", "50"}, {"currentPeriod", {{"type", "USAGE_PERIOD_TYPE_MONTHLY"}}}},
         Kind::reading,
         "Month",
         0.5},
        {"daily",
         {{"creditUsagePercent", 1}, {"currentPeriod", {{"type", "USAGE_PERIOD_TYPE_DAILY"}}}},
         Kind::reading,
         "Day",
         0.01},
        {"on demand", {{"onDemandUsed", {{"val", 5}}}, {"onDemandCap", {{"val", 20}}}}, Kind::reading, "Credits", 0.25},
        {"cap zero", {{"onDemandCap", {{"val", 0}}}}, Kind::reading, std::nullopt, 0},
        {"cap zero with use",
         {{"onDemandUsed", {{"val", 5}}}, {"onDemandCap", {{"val", 0}}}},
         Kind::reading,
         std::nullopt,
         0},
        {"monthly limit zero", {{"monthlyLimit", {{"val", 0}}}}, Kind::reading, std::nullopt, 0},
        {"monthly limit alone", {{"monthlyLimit", {{"val", 100}}}}, Kind::failed, std::nullopt, 0},
        {"negative cap",
         {{"onDemandUsed", {{"val", 5}}}, {"onDemandCap", {{"val", -1}}}},
         Kind::failed,
         std::nullopt,
         0},
        {"nothing", json::object(), Kind::failed, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const UsageOutcome outcome = RemoteUsage::parseGrok(c.billing, "SuperGrok", kNow);
        ASSERT_EQ(outcome.kind, c.kind) << c.name;
        if (c.kind != Kind::reading) continue;
        EXPECT_EQ(outcome.value->plan, "SuperGrok") << c.name;
        EXPECT_EQ(outcome.value->hasPlanLimits, c.label.has_value()) << c.name;
        if (!c.label) {
            EXPECT_TRUE(outcome.value->meters.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(outcome.value->meters.size(), 1u) << c.name;
        EXPECT_EQ(outcome.value->meters.front().label, *c.label) << c.name;
        EXPECT_DOUBLE_EQ(outcome.value->meters.front().fraction, c.fraction) << c.name;
    }
}

TEST(GrokBilling, ThePeriodEndOrTheBillingEndIsTheReset) {
    const json withEnd = {
        {"creditUsagePercent", 1}, {"currentPeriod", {{"end", "2025-07-01"}}}, {"billingPeriodEnd", 5}};
    EXPECT_EQ(RemoteUsage::parseGrok(withEnd, std::nullopt, 0).value->meters.front().resetsAt, kNow);
    const json fallback = {{"creditUsagePercent", 1}, {"billingPeriodEnd", 5}};
    EXPECT_EQ(RemoteUsage::parseGrok(fallback, std::nullopt, 0).value->meters.front().resetsAt, 5.0);
}

class GrokReaderTest : public testing::TempFolderTest, protected testing::RemoteUsageFakes {
protected:
    GrokReaderTest() : RemoteUsageFakes(kNow) {}

    void read() {
        RemoteUsage::grok(ports, auth(), kNow, [this](UsageOutcome o) { outcome = std::move(o); });
    }
    fs::path auth() const { return folder / "grok/auth.json"; }
    void signIn(const json& file) const { testing::writeText(auth(), file.dump()); }
    void installCLI() const {
        const fs::path cli = folder / ".grok/bin/grok";
        testing::writeText(cli, "#!/bin/sh\n");
        ::chmod(cli.c_str(), 0755);
    }

    const std::string billing = "https://grok.test/v1/billing?format=credits";
    const std::string settings = "https://grok.test/v1/settings";
    RemoteUsage::Ports ports = remotePorts(
        folder, {.cursorWeb = "", .githubAPI = "", .grokAPI = "https://grok.test", .grokSignInHost = kHost});
    std::optional<UsageOutcome> outcome;
};

TEST_F(GrokReaderTest, ALiveTokenAsksBillingThenSettings) {
    signIn({{"x", {{"key", "live-token"}}}});
    web.answer(billing, HttpAnswer{200, R"({"creditUsagePercent": 40})", HttpError::none, {}});
    web.answer(settings, HttpAnswer{200, R"({"subscription_tier_display": "SuperGrok"})", HttpError::none, {}});
    read();
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->plan, "SuperGrok");
    EXPECT_EQ(outcome->value->meters.front().fraction, 0.4);
    ASSERT_EQ(web.requests().size(), 2u);
    for (const HttpRequest& request : web.requests()) {
        EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                            std::pair<std::string, std::string>{"Authorization", "Bearer live-token"}),
                  request.headers.end());
        EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                            std::pair<std::string, std::string>{"x-xai-token-auth", "xai-grok-cli"}),
                  request.headers.end());
    }
    EXPECT_EQ(processes.launchAttempts(), 0);
}

TEST_F(GrokReaderTest, SettingsFailureKeepsTheReadingWithoutAPlanName) {
    signIn({{"x", {{"key", "t"}}}});
    web.answer(billing, HttpAnswer{200, R"({"creditUsagePercent": 40})", HttpError::none, {}});
    web.answer(settings, HttpAnswer{500, "", HttpError::none, {}});
    read();
    ASSERT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->plan, std::nullopt);
}

TEST_F(GrokReaderTest, BillingAnswersMapToOutcomesAndOnlyAnObjectAsksSettings) {
    signIn({{"x", {{"key", "t"}}}});
    for (const auto& [status, kind] :
         {std::pair{401, Kind::signedOut}, std::pair{404, Kind::failed}, std::pair{500, Kind::failed}}) {
        web.answer(billing, HttpAnswer{status, "{}", HttpError::none, {}});
        outcome.reset();
        read();
        EXPECT_EQ(outcome->kind, kind) << status;
    }
    for (const HttpRequest& request : web.requests()) EXPECT_EQ(request.url, billing);
}

TEST_F(GrokReaderTest, AllExpiredRunsGrokModelsOnceThenReadsTheFileAgain) {
    installCLI();
    signIn({{"x", {{"key", "old"}, {"expires_at", kNow - 10}}}});
    read();
    ASSERT_EQ(processes.childCount(), 1u);
    EXPECT_EQ(processes.last().request().arguments, std::vector<std::string>{"models"});
    EXPECT_EQ(processes.last().request().program, folder / ".grok/bin/grok");
    processes.last().output("Default model: grok-4\n");
    processes.last().exit(0);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::signedOut);
    EXPECT_EQ(processes.childCount(), 1u);
    EXPECT_TRUE(web.requests().empty());

    // A renewal that the command line wrote is used.
    outcome.reset();
    web.answer(billing, HttpAnswer{200, R"({"creditUsagePercent": 10})", HttpError::none, {}});
    read();
    signIn({{"x", {{"key", "renewed"}, {"expires_at", kNow + 3600}}}});
    processes.last().exit(1);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->fetchedAt, kNow);
}

TEST_F(GrokReaderTest, NoSignInFileOrNoCommandLineIsSignedOut) {
    read();
    EXPECT_EQ(outcome->kind, Kind::signedOut);
    signIn({{"x", {{"key", "old"}, {"expires_at", kNow - 10}}}});
    outcome.reset();
    read();
    EXPECT_EQ(outcome->kind, Kind::signedOut);
    EXPECT_EQ(processes.launchAttempts(), 0);
}

}  // namespace grok_usage_test
}  // namespace nimbril
