#include <gtest/gtest.h>

#include <limits>

#include "app/sources/builtins/usage/codex_usage.h"

namespace nimbril {
namespace codex_usage_test {

namespace CX = CodexUsage;
using Lines = std::vector<std::string>;

constexpr double kAt = 1'750'000'000;

const std::string kAccountLine = R"({"id":3,"result":{"account":{"type":"chatgpt","planType":"plus"}}})";

std::string limitsLine(const std::string& rateLimits, const std::string& more = "") {
    return R"({"id":2,"result":{"rateLimits":)" + rateLimits + more + "}}";
}

std::string window(double percent, double minutes) {
    return R"({"usedPercent":)" + std::to_string(percent) + R"(,"windowDurationMins":)" + std::to_string(minutes) + "}";
}

UsageReading readingOf(const Lines& lines) {
    const auto outcome = CX::parse(lines, kAt);
    EXPECT_EQ(outcome.kind, UsageOutcome::Kind::reading);
    return outcome.value.value_or(UsageReading{UsageProvider::claude, {}, {}, {}, false, 0});
}

std::vector<std::pair<std::string, double>> gauges(const UsageReading& reading) {
    std::vector<std::pair<std::string, double>> out;
    for (const Meter& meter : reading.meters) out.emplace_back(meter.label, meter.fraction);
    return out;
}

TEST(CodexUsage, RequestLinesByteForByte) {
    EXPECT_EQ(
        CX::kRequests[0],
        R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"nimbril","title":"Nimbril","version":"1"}}})");
    EXPECT_EQ(CX::kRequests[1], R"({"method":"initialized"})");
    EXPECT_EQ(CX::kRequests[2], R"({"id":2,"method":"account/rateLimits/read"})");
    EXPECT_EQ(CX::kRequests[3], R"({"id":3,"method":"account/read","params":{"refreshToken":false}})");
}

TEST(CodexUsage, CompleteWithIdsTwoAndThree) {
    const Lines partial = {R"({"id":1,"result":{}})", "log line", R"({"id":"3"})", R"({"id":2,"result":{}})"};
    EXPECT_FALSE(CX::isComplete(partial));
    Lines whole = partial;
    whole.push_back(R"({"id":3,"error":{"message":"x"}})");
    EXPECT_TRUE(CX::isComplete(whole));
}

TEST(CodexUsage, Outcomes) {
    const std::string limits = limitsLine(R"({"primary":)" + window(20, 300) + "}");
    const std::string apiKey = R"({"id":3,"result":{"account":{"type":"apiKey"}}})";
    const UsageOutcome noLimits =
        UsageOutcome::of(UsageReading{UsageProvider::codex, std::nullopt, {}, std::nullopt, false, kAt});
    const struct {
        const char* name;
        Lines lines;
        UsageOutcome::Kind kind;
    } cases[] = {
        {"no lines", {}, UsageOutcome::Kind::failed},
        {"account null", {limits, R"({"id":3,"result":{"account":null}})"}, UsageOutcome::Kind::signedOut},
        {"account a text", {limits, R"({"id":3,"result":{"account":"x"}})"}, UsageOutcome::Kind::signedOut},
        {"account error line ignored", {limits, R"({"id":3,"error":{}})"}, UsageOutcome::Kind::reading},
        {"error with an account", {R"({"id":2,"error":null})", kAccountLine}, UsageOutcome::Kind::failed},
        {"only rate limits", {limits}, UsageOutcome::Kind::reading},
        {"only the account", {kAccountLine}, UsageOutcome::Kind::failed},
        {"last id-2 line wins", {limits, R"({"id":2,"error":{"code":1}})", kAccountLine}, UsageOutcome::Kind::failed},
        {"later result wins", {R"({"id":2,"error":{}})", limits}, UsageOutcome::Kind::reading},
        {"no rateLimits", {R"({"id":2,"result":{}})"}, UsageOutcome::Kind::failed},
    };
    for (const auto& c : cases) EXPECT_EQ(CX::parse(c.lines, kAt).kind, c.kind) << c.name;
    EXPECT_EQ(CX::parse({R"({"id":2,"error":{}})", apiKey}, kAt), noLimits);
    EXPECT_EQ(CX::parse({limits, apiKey}, kAt), noLimits);
}

TEST(CodexUsage, FullerWindowFirstAndEqualKeepOrder) {
    const auto fuller = readingOf(
        {limitsLine(R"({"primary":)" + window(20, 300) + R"(,"secondary":)" + window(65, 10080) + "}"), kAccountLine});
    EXPECT_EQ(gauges(fuller), (std::vector<std::pair<std::string, double>>{{"Week", 0.65}, {"Session", 0.2}}));
    EXPECT_EQ(fuller.plan, "ChatGPT Plus");
    EXPECT_TRUE(fuller.hasPlanLimits);
    EXPECT_EQ(fuller.fetchedAt, kAt);
    const auto equal =
        readingOf({limitsLine(R"({"primary":)" + window(50, 300) + R"(,"secondary":)" + window(50, 10080) + "}")});
    EXPECT_EQ(gauges(equal), (std::vector<std::pair<std::string, double>>{{"Session", 0.5}, {"Week", 0.5}}));
}

TEST(CodexUsage, WindowFields) {
    const auto reading =
        readingOf({limitsLine(R"({"planType":"pro","primary":{"usedPercent":120,"resetsAt":"2025-06-01T12:00:00.5Z"},)"
                              R"("secondary":{"usedPercent":"50","windowDurationMins":300}})")});
    ASSERT_EQ(reading.meters.size(), 1u);
    EXPECT_EQ(reading.meters[0].label, "Limit");
    EXPECT_EQ(reading.meters[0].fraction, 1.2);
    EXPECT_EQ(reading.meters[0].resetsAt, 1'748'779'200);
    EXPECT_EQ(reading.plan, "ChatGPT Pro");
}

TEST(CodexUsage, FurtherLimitsSortedByKeyFirstWindowOnly) {
    const std::string further = R"(,"rateLimitsByLimitId":{
        "codex":{"primary":{"usedPercent":99}},
        "b-limit":{"limitName":"Beta","primary":{"usedPercent":10},"secondary":{"usedPercent":40}},
        "a-limit":{"primary":{"usedPercent":30}},
        "c-limit":{"primary":{"usedPercent":"1"}},
        "d-limit":"x"})";
    const auto reading = readingOf({R"({"id":2,"result":{"rateLimits":{"primary":)" + window(50, 300) +
                                    R"(,"secondary":)" + window(5, 10080) + "}" + further + "}}"});
    EXPECT_EQ(gauges(reading), (std::vector<std::pair<std::string, double>>{
                                   {"Session", 0.5}, {"Week", 0.05}, {"a-limit", 0.3}, {"Beta", 0.1}}));
}

TEST(CodexUsage, CapAtFourBeforeTheFullestGoesFirst) {
    const std::string further = R"(,"rateLimitsByLimitId":{
        "a":{"primary":{"usedPercent":30}},"b":{"primary":{"usedPercent":40}},
        "c":{"primary":{"usedPercent":50}},"d":{"primary":{"usedPercent":90}}})";
    const auto reading = readingOf({R"({"id":2,"result":{"rateLimits":{"primary":)" + window(10, 300) +
                                    R"(,"secondary":)" + window(20, 10080) + "}" + further + "}}"});
    EXPECT_EQ(gauges(reading),
              (std::vector<std::pair<std::string, double>>{{"b", 0.4}, {"Session", 0.1}, {"Week", 0.2}, {"a", 0.3}}));
}

TEST(CodexUsage, WindowNames) {
    const struct {
        std::optional<std::int64_t> minutes;
        const char* label;
    } cases[] = {
        {std::nullopt, "Limit"}, {0, "Limit"},     {-5, "Limit"},
        {300, "Session"},        {10080, "Week"},  {40320, "Month"},
        {43200, "Month"},        {44640, "Month"}, {10, "0-hour"},
        {30, "1-hour"},          {60, "1-hour"},   {90, "2-hour"},
        {1439, "24-hour"},       {1440, "1-day"},  {2880, "2-day"},
        {50000, "35-day"},       {2160, "2-day"},  {std::numeric_limits<std::int64_t>::max(), "6405119470038039-day"},
    };
    for (const auto& c : cases) EXPECT_EQ(CX::label(c.minutes), c.label) << c.label;
}

TEST(CodexUsage, DurationsBeyondWholeMinutesAreLimits) {
    for (const char* minutes : {"1e30", "90.9", "-1e300"}) {
        const auto reading = readingOf(
            {limitsLine(std::string(R"({"primary":{"usedPercent":1,"windowDurationMins":)") + minutes + "}}")});
        ASSERT_EQ(reading.meters.size(), 1u);
        EXPECT_EQ(reading.meters[0].label, std::string(minutes) == "90.9" ? "2-hour" : "Limit") << minutes;
    }
}

TEST(CodexUsage, PlanNames) {
    EXPECT_EQ(CX::planName("plus"), "ChatGPT Plus");
    EXPECT_EQ(CX::planName("free"), "ChatGPT Free");
    EXPECT_EQ(CX::planName("unknown"), std::nullopt);
    EXPECT_EQ(CX::planName(""), std::nullopt);
    EXPECT_EQ(CX::planName(std::nullopt), std::nullopt);
    const auto fromAccount = readingOf({limitsLine(R"({"planType":"","primary":{"usedPercent":1}})"), kAccountLine});
    EXPECT_EQ(fromAccount.plan, std::nullopt) << "an empty plan type on the limits still wins";
    const auto accountOnly = readingOf({limitsLine(R"({"primary":{"usedPercent":1}})"), kAccountLine});
    EXPECT_EQ(accountOnly.plan, "ChatGPT Plus");
}

TEST(CodexUsage, Credits) {
    const struct {
        const char* credits;
        std::optional<double> balance;
    } cases[] = {
        {R"({"hasCredits":true,"unlimited":false,"balance":"7.25"})", 7.25},
        {R"({"hasCredits":true,"balance":12})", 12},
        {R"({"hasCredits":true,"unlimited":true,"balance":100})", std::nullopt},
        {R"({"hasCredits":false,"balance":100})", std::nullopt},
        {R"({"hasCredits":1,"balance":100})", std::nullopt},
        {R"({"hasCredits":true,"balance":"lots"})", std::nullopt},
        {R"({"hasCredits":true,"balance":" 7"})", std::nullopt},
        {R"({"hasCredits":true,"balance":"inf"})", std::nullopt},
        {R"({"hasCredits":true,"balance":"nan"})", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto reading =
            readingOf({limitsLine(std::string(R"({"primary":{"usedPercent":1},"credits":)") + c.credits + "}")});
        EXPECT_EQ(reading.credits, c.balance) << c.credits;
    }
}

TEST(CodexUsage, HeadlineFirst) {
    auto meter = [](const char* label, double fraction) {
        Meter m;
        m.label = label;
        m.fraction = fraction;
        return m;
    };
    EXPECT_TRUE(CX::headlineFirst({}).empty());
    const auto moved = CX::headlineFirst({meter("a", 0.1), meter("b", 0.5), meter("c", 0.2), meter("d", 0.5)});
    EXPECT_EQ(moved, (std::vector<Meter>{meter("b", 0.5), meter("a", 0.1), meter("c", 0.2), meter("d", 0.5)}));
    const auto kept = CX::headlineFirst({meter("a", 0.5), meter("b", 0.5)});
    EXPECT_EQ(kept, (std::vector<Meter>{meter("a", 0.5), meter("b", 0.5)}));
}

}  // namespace codex_usage_test
}  // namespace nimbril
