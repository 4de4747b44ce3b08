#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/claude_meters.h"
#include "app/sources/builtins/usage/claude_usage.h"
#include "app/sources/builtins/usage/claude_values.h"
#include "app/sources/builtins/usage/zoned_date_time.h"

namespace nimbril {
namespace claude_usage_test {

using json = nlohmann::json;
namespace CU = ClaudeUsage;

constexpr double kAt = 1'750'000'000;
// 2025-06-01T12:00:00Z
constexpr double kJuneFirstNoon = 1'748'779'200;

std::vector<std::string> labels(const std::vector<Meter>& meters) {
    std::vector<std::string> out;
    for (const Meter& meter : meters) out.push_back(meter.label);
    return out;
}

std::string answerLine(std::string_view requestId, std::string_view answer) {
    return R"({"type":"control_response","response":{"request_id":")" + std::string(requestId) + R"(",)" +
           std::string(answer) + "}}";
}

TEST(ClaudeValues, NumbersAreJsonNumbersOnly) {
    const json values = json::parse(R"({"n":42.5,"i":3,"t":"42","b":true,"z":null,"o":{}})");
    EXPECT_EQ(CU::number(CU::member(&values, "n")), 42.5);
    EXPECT_EQ(CU::number(CU::member(&values, "i")), 3);
    for (const char* key : {"t", "b", "z", "o", "missing"})
        EXPECT_EQ(CU::number(CU::member(&values, key)), std::nullopt) << key;
}

TEST(ClaudeValues, FlagsAreBooleansOneAndZero) {
    const struct {
        const char* value;
        std::optional<bool> flag;
    } cases[] = {{"true", true},        {"false", false},    {"1", true},
                 {"0", false},          {"2", std::nullopt}, {R"("true")", std::nullopt},
                 {"null", std::nullopt}};
    for (const auto& c : cases) {
        const json value = json::parse(c.value);
        EXPECT_EQ(CU::flag(&value), c.flag) << c.value;
    }
}

TEST(ClaudeValues, DatesFromSecondsMillisecondsAndZonedTexts) {
    const struct {
        const char* value;
        std::optional<double> date;
    } cases[] = {
        {"1748779200", kJuneFirstNoon},
        {"1748779200000", kJuneFirstNoon},
        {R"("2025-06-01T12:00:00Z")", kJuneFirstNoon},
        {R"("2025-06-01T12:00:00.123456Z")", kJuneFirstNoon},
        {R"("2025-06-01T14:00:00+02:00")", kJuneFirstNoon},
        {R"("2025-06-01T14:00:00.5+02:00")", kJuneFirstNoon},
        {R"("2025-06-01T14:00:00+0200")", std::nullopt},
        {R"("2025-06-01T12:00:00")", std::nullopt},
        {R"("2025-06-01 12:00")", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        const json value = json::parse(c.value);
        EXPECT_EQ(CU::date(&value), c.date) << c.value;
    }
}

TEST(ClaudeUsage, ResponseSkipsProgressAndOtherRequests) {
    const std::string other = answerLine("other", R"("subtype":"success")");
    const std::string ours = answerLine("nimbril-usage", R"("subtype":"error","error":"x")");
    const auto found = CU::response({"Loading…", "{}", "[1]", other, ours});
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["error"], "x");
    EXPECT_EQ(CU::response({"Loading…", other}), std::nullopt);
}

TEST(ClaudeUsage, ParseOutcomes) {
    const UsageReading proWithoutLimits{UsageProvider::claude, "Pro", {}, std::nullopt, false, kAt};
    const struct {
        const char* answer;
        UsageOutcome outcome;
    } cases[] = {
        {R"({"subtype":"success","response":{"rate_limits_available":false,"subscription_type":"pro"}})",
         UsageOutcome::of(proWithoutLimits)},
        {R"({"subtype":"success","response":{"rate_limits_available":0,"subscription_type":"pro"}})",
         UsageOutcome::of(proWithoutLimits)},
        {R"({"subtype":"success","response":{"rate_limits_available":true,"subscription_type":"pro"}})",
         UsageOutcome::of(proWithoutLimits)},
        {R"({"subtype":"success","response":{"subscription_type":"pro","rate_limits":{}}})",
         UsageOutcome::of(UsageReading{UsageProvider::claude, "Pro", {}, std::nullopt, true, kAt})},
        {R"({"subtype":"error","error":"Not LOGGED in"})", UsageOutcome::signedOut()},
        {R"({"subtype":"error","error":"OAuth token has expired"})", UsageOutcome::signedOut()},
        {R"({"subtype":"error","error":"Too many requests"})", UsageOutcome::failed()},
        {R"({"subtype":"error","error":"catalogue"})", UsageOutcome::signedOut()},
        {R"({"subtype":"error"})", UsageOutcome::failed()},
        {R"({"subtype":"success","response":"log"})", UsageOutcome::failed()},
    };
    for (const auto& c : cases) EXPECT_EQ(CU::parse(json::parse(c.answer), std::nullopt, kAt), c.outcome) << c.answer;
}

TEST(ClaudeUsage, ListFormPutsTheFirstActiveLimitFirstAndCapsAtFour) {
    const json limits = json::parse(R"({"limits":[
        {"percent":10,"kind":"a"},{"percent":20,"kind":"b"},{"percent":30,"kind":"c","is_active":true},
        {"percent":40,"kind":"d"},{"percent":50,"kind":"e","is_active":true},{"percent":60,"kind":"f"}]})");
    const auto meters = CU::meters(limits);
    EXPECT_EQ(labels(meters), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_EQ(meters[0].fraction, 0.3);
}

TEST(ClaudeUsage, ListEntryFields) {
    const auto meters = CU::meters(json::parse(R"({"limits":[
        {"percent":"42","kind":"x"},{"percent":true,"kind":"y"},
        {"percent":42,"kind":"session","resets_at":"2025-06-01T12:00:00Z","severity":"critical"}]})"));
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_EQ(meters[0].label, "Session");
    EXPECT_EQ(meters[0].fraction, 0.42);
    EXPECT_EQ(meters[0].resetsAt, kJuneFirstNoon);
    EXPECT_EQ(meters[0].level, MeterLevel::Critical);
}

TEST(ClaudeUsage, WindowFormWhenTheListCannotBeUsed) {
    for (const char* limits : {"[]", R"([{"percent":5},"text"])", "{}"}) {
        const json rateLimits = json::parse(std::string(R"({"limits":)") + limits +
                                            R"(,"five_hour":{"utilization":42.5},"seven_day":"busy",
                                             "seven_day_opus":{"utilization":0,"resets_at":1748779200000}})");
        const auto meters = CU::meters(rateLimits);
        ASSERT_EQ(labels(meters), (std::vector<std::string>{"Session", "Opus"})) << limits;
        EXPECT_EQ(meters[0].fraction, 0.425);
        EXPECT_EQ(meters[1].fraction, 0);
        EXPECT_EQ(meters[1].resetsAt, kJuneFirstNoon);
    }
}

TEST(ClaudeUsage, ExtraUsageIsTheFifthMeterAndFallsAway) {
    const json rateLimits = json::parse(R"({"five_hour":{"utilization":1},"seven_day":{"utilization":2},
        "seven_day_opus":{"utilization":3},"seven_day_sonnet":{"utilization":4},
        "spend":{"enabled":true,"used":{"amount_minor":1},"limit":{"amount_minor":100}}})");
    EXPECT_EQ(labels(CU::meters(rateLimits)), (std::vector<std::string>{"Session", "Week", "Opus", "Sonnet"}));
}

TEST(ClaudeUsage, ExtraUsage) {
    const json spend = json::parse(R"({"enabled":true,"severity":"warning",
        "used":{"amount_minor":2500,"currency":"EUR"},"limit":{"amount_minor":10000,"currency":"EUR"}})");
    const auto meter = CU::extraUsage(&spend);
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->label, "Extra usage");
    EXPECT_EQ(meter->fraction, 0.25);
    EXPECT_EQ(meter->used, TypedValue::currency(25, "EUR"));
    EXPECT_EQ(meter->limit, TypedValue::currency(100, "EUR"));
    EXPECT_EQ(meter->level, MeterLevel::Warning);
    EXPECT_EQ(meter->resetsAt, std::nullopt);

    const struct {
        const char* change;
        json value;
        bool meter;
    } cases[] = {
        {"/limit/amount_minor", 0, false},
        {"/enabled", 2, false},
        {"/enabled", "true", false},
        {"/enabled", 1, true},
        {"/used", "x", false},
        {"/limit/amount_minor", -5, false},
    };
    for (const auto& c : cases) {
        json changed = spend;
        changed[json::json_pointer(c.change)] = c.value;
        EXPECT_EQ(CU::extraUsage(&changed).has_value(), c.meter) << c.change << " " << c.value;
    }
}

TEST(ClaudeUsage, Money) {
    const json plain = json::parse(R"({"amount_minor":1250})");
    EXPECT_EQ(CU::money(&plain), (CU::Money{12.5, "USD"}));
    const json whole = json::parse(R"({"amount_minor":1250,"exponent":0,"currency":"JPY"})");
    EXPECT_EQ(CU::money(&whole), (CU::Money{1250, "JPY"}));
    const json text = json::parse(R"({"amount_minor":"1250"})");
    EXPECT_EQ(CU::money(&text), std::nullopt);
}

TEST(ClaudeUsage, Labels) {
    const json modelAndSurface = json::parse(R"({"model":{"display_name":"Opus 4"},"surface":{"display_name":"Web"}})");
    const json emptyModel = json::parse(R"({"model":{"display_name":""},"surface":{"display_name":"Web"}})");
    const json surfaceOnly = json::parse(R"({"surface":{"display_name":"Web"}})");
    using T = std::optional<std::string>;
    const struct {
        T kind;
        T group;
        const json* scope;
        const char* label;
    } cases[] = {
        {"five_hour", {}, nullptr, "Five Hour"},
        {"monthly", {}, nullptr, "Monthly"},
        {"x", "monthly", nullptr, "Month"},
        {{}, "other", nullptr, "Limit"},
        {"weekly_all", {}, nullptr, "Week"},
        {{}, "session", nullptr, "Session"},
        {"opus_WEEK__limit", "x", nullptr, "Opus Week Limit"},
        {"x", "weekly", nullptr, "Week"},
        {"session", {}, &modelAndSurface, "Opus 4"},
        {"session", {}, &emptyModel, "Session"},
        {"session", {}, &surfaceOnly, "Web"},
    };
    for (const auto& c : cases) EXPECT_EQ(CU::label(c.kind, c.group, c.scope), c.label) << c.label;
}

TEST(ClaudeUsage, PlanNames) {
    using T = std::optional<std::string>;
    const struct {
        T subscription;
        T tier;
        T name;
    } cases[] = {
        {"max", "default_claude_max_5x", "Max 5x"},
        {"max", "default_claude_max_20x", "Max 20x"},
        {"max", {}, "Max"},
        {"Max", "default_claude_max_5x", "Max"},
        {"", "x_5x", {}},
        {{}, "x_5x", {}},
        {"pro", "x_5x", "Pro"},
        {"max", "5x_tier", "Max"},
        {"max", "default_claude_max_x", "Max"},
        {"max", "default_claude_max_20X", "Max"},
        {"max", "max_20x\n", "Max"},
        {"max", "max_2a20x", "Max 20x"},
        {"max", "1234x", "Max 1234x"},
        // A megabyte of digits is read in one pass.
        {"max", "max_" + std::string(1 << 20, '7') + "x", "Max " + std::string(1 << 20, '7') + "x"},
        {"max", std::string(1 << 20, 'x'), "Max"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CU::planName(c.subscription, c.tier), c.name) << c.subscription.value_or("-") << c.tier.value_or("-");
}

TEST(ZonedDateTime, DropsTheFirstFractionAndRefusesEverythingElse) {
    const struct {
        const char* what;
        std::string text;
        std::optional<double> seconds;
    } cases[] = {
        {"plain", "2025-06-01T12:00:00Z", kJuneFirstNoon},
        {"a fraction", "2025-06-01T12:00:00.123456Z", kJuneFirstNoon},
        {"an offset", "2025-06-01T14:00:00.5+02:00", kJuneFirstNoon},
        {"a point without digits", "2025-06-01T12:00:00.Z", std::nullopt},
        {"two fractions", "2025-06-01T12:00:00.1.2Z", std::nullopt},
        {"a megabyte of fraction", "2025-06-01T12:00:00." + std::string(1 << 20, '9') + "Z", kJuneFirstNoon},
        {"a megabyte of points", "2025-06-01T12:00:00" + std::string(1 << 20, '.') + "Z", std::nullopt},
        {"a 60,000-digit year", std::string(60000, '2') + "-06-01T12:00:00Z", std::nullopt},
        {"no zone", "2025-06-01T12:00:00.25", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(zonedDateTime(c.text), c.seconds) << c.what;
}

TEST(ClaudeUsage, TierPrefersTheOrganisation) {
    EXPECT_EQ(CU::tier(json::parse(R"({"oauthAccount":{"organizationRateLimitTier":"o","userRateLimitTier":"u"}})")),
              "o");
    EXPECT_EQ(CU::tier(json::parse(R"({"oauthAccount":{"organizationRateLimitTier":1,"userRateLimitTier":"u"}})")),
              "u");
    EXPECT_EQ(CU::tier(json::parse(R"({})")), std::nullopt);
}

TEST(ClaudeUsage, CachedReadingBelongsToTheSignedInAccount) {
    const std::string cache = R"("cachedUsageUtilization":{"accountUuid":"A","fetchedAtMs":1748779200500,
        "utilization":{"five_hour":{"utilization":50}}})";
    const std::string account =
        R"("oauthAccount":{"accountUuid":"A","organizationType":"claude_max","organizationRateLimitTier":"t_20x"})";
    const auto reading = CU::cached("{" + cache + "," + account + "}");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->plan, "Max 20x");
    EXPECT_EQ(reading->fetchedAt, kJuneFirstNoon + 0.5);
    EXPECT_TRUE(reading->hasPlanLimits);
    EXPECT_EQ(labels(reading->meters), std::vector<std::string>{"Session"});

    std::string otherAccount = account;
    otherAccount.replace(otherAccount.find("\"A\""), 3, "\"B\"");
    EXPECT_EQ(CU::cached("{" + cache + "," + otherAccount + "}"), std::nullopt);
    const auto signedOut = CU::cached("{" + cache + "}");
    ASSERT_TRUE(signedOut);
    EXPECT_EQ(signedOut->plan, std::nullopt);
    EXPECT_TRUE(
        CU::cached(R"({"cachedUsageUtilization":{"fetchedAtMs":1,"utilization":{"five_hour":{"utilization":1}}},)" +
                   otherAccount + "}"));
    EXPECT_EQ(CU::cached(R"({"cachedUsageUtilization":{"fetchedAtMs":1,"utilization":{}}})"), std::nullopt);
    EXPECT_EQ(
        CU::cached(R"({"cachedUsageUtilization":{"fetchedAtMs":"1","utilization":{"five_hour":{"utilization":1}}}})"),
        std::nullopt);
    EXPECT_EQ(CU::cached("not json"), std::nullopt);
    EXPECT_EQ(CU::cached("[]"), std::nullopt);
}

TEST(ClaudeUsage, AuthStatusReadsPrettyPrintedOutput) {
    EXPECT_EQ(CU::authStatus({"{", R"(  "loggedIn": true,)", R"(  "method": "claude.ai")", "}"}), true);
    EXPECT_EQ(CU::authStatus({R"({"loggedIn":false})"}), false);
    EXPECT_EQ(CU::authStatus({R"({"loggedIn":"yes"})"}), std::nullopt);
    EXPECT_EQ(CU::authStatus({"Signed in"}), std::nullopt);
}

}  // namespace claude_usage_test
}  // namespace nimbril
