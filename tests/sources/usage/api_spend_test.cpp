#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/api_spend.h"

namespace nimbril {
namespace api_spend_test {

using json = nlohmann::json;
using Days = std::vector<SpendReading::Day>;

constexpr double kDay = 86400;
constexpr double kApril20 = 1'745'107'200;  // 2025-04-20T00:00:00Z
constexpr double kMay1 = 1'746'057'600;     // 2025-05-01T00:00:00Z
constexpr double kMay20 = kMay1 + 19 * kDay;
constexpr double kSince2001 = 978307200;

TEST(APISpend, RequestsStartAtTheUtcDayThirtyDaysBack) {
    const double now = kMay20 + 12 * 3600 + 34 * 60;
    const HttpRequest openai = APISpend::request(SpendProvider::openai, "sk-admin", now);
    EXPECT_EQ(openai.url,
              "https://api.openai.com/v1/organization/costs?start_time=1745107200&bucket_width=1d&limit=31");
    EXPECT_EQ(openai.headers, (std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer sk-admin"},
                                                                                {"User-Agent", "Nimbril"}}));
    EXPECT_EQ(openai.timeoutSeconds, 20);

    const HttpRequest anthropic = APISpend::request(SpendProvider::anthropic, "sk-ant", now);
    EXPECT_EQ(anthropic.url,
              "https://api.anthropic.com/v1/organizations/cost_report?starting_at=2025-04-20T00:00:00Z"
              "&bucket_width=1d&limit=31");
    EXPECT_EQ(anthropic.headers,
              (std::vector<std::pair<std::string, std::string>>{
                  {"x-api-key", "sk-ant"}, {"anthropic-version", "2023-06-01"}, {"User-Agent", "Nimbril"}}));

    EXPECT_EQ(APISpend::request(SpendProvider::openai, "k", now, "http://127.0.0.1:8080/")
                  .url.rfind("http://127.0.0.1:8080/v1/organization/costs?", 0),
              0u);
    EXPECT_EQ(APISpend::request(SpendProvider::openai, "k", now, "http://example.com")
                  .url.rfind("https://api.openai.com/", 0),
              0u);
}

TEST(APISpend, StatusAndShapeOfTheAnswer) {
    const struct {
        int status;
        const char* body;
        std::optional<APISpend::Failure> failure;
    } cases[] = {
        {401, R"({"data":[]})", APISpend::Failure::unauthorized},
        {403, R"({"data":[]})", APISpend::Failure::unauthorized},
        {429, R"({"data":[]})", APISpend::Failure::unavailable},
        {500, R"({"data":[]})", APISpend::Failure::unavailable},
        {0, "", APISpend::Failure::unavailable},
        {200, "<html></html>", APISpend::Failure::unavailable},
        {200, "[]", APISpend::Failure::unavailable},
        {200, "{}", APISpend::Failure::unavailable},
        {200, R"({"data":{}})", APISpend::Failure::unavailable},
        {200, R"({"data":[{"start_time":1},3]})", APISpend::Failure::unavailable},
        {200, R"({"data":[]})", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = APISpend::parse(SpendProvider::openai, c.body, c.status);
        if (c.failure) {
            ASSERT_FALSE(parsed.ok()) << c.status << c.body;
            EXPECT_EQ(parsed.error(), *c.failure) << c.status << c.body;
        } else {
            ASSERT_TRUE(parsed.ok()) << c.body;
            EXPECT_TRUE(parsed.value().empty());
        }
    }
}

TEST(APISpend, OpenAIBuckets) {
    const struct {
        const char* bucket;
        Days days;
    } cases[] = {
        {R"({"start_time":1745107200,"results":[]})", {{kApril20, 0}}},
        {R"({"start_time":"1745107200"})", {{kApril20, 0}}},
        {R"({"start_time":true,"results":[]})", {}},
        {R"({"results":[]})", {}},
        {R"({"start_time":1745107200,"results":[{"amount":{"value":"0.125"}},{"amount":{"value":2}}]})",
         {{kApril20, 2.125}}},
        {R"({"start_time":1745107200,"results":[{"amount":{"value":" 0.125"}},{"amount":3}]})", {{kApril20, 0}}},
        {R"({"start_time":1745107200,"results":[{"amount":{"value":"inf"}},{"amount":{"value":"nan"}}]})",
         {{kApril20, 0}}},
        {R"({"start_time":1745107200,"results":[{"amount":{"value":1}},"x"]})", {{kApril20, 0}}},
    };
    for (const auto& c : cases) {
        const auto parsed = APISpend::parse(SpendProvider::openai, std::string(R"({"data":[)") + c.bucket + "]}", 200);
        ASSERT_TRUE(parsed.ok()) << c.bucket;
        EXPECT_EQ(parsed.value(), c.days) << c.bucket;
    }
}

TEST(APISpend, AnthropicBucketsInCents) {
    const struct {
        const char* bucket;
        Days days;
    } cases[] = {
        {R"({"starting_at":"2025-04-20T00:00:00Z","results":[{"amount":"1234"},{"amount":66}]})", {{kApril20, 13}}},
        {R"({"starting_at":"2025-04-20T02:00:00+02:00","results":[{"amount":{"value":5}}]})", {{kApril20, 0}}},
        {R"({"starting_at":1745107200,"results":[]})", {}},
        {R"({"starting_at":"2025-04-20","results":[]})", {}},
    };
    for (const auto& c : cases) {
        const auto parsed =
            APISpend::parse(SpendProvider::anthropic, std::string(R"({"data":[)") + c.bucket + "]}", 200);
        ASSERT_TRUE(parsed.ok()) << c.bucket;
        EXPECT_EQ(parsed.value(), c.days) << c.bucket;
    }
}

TEST(APISpend, Decimals) {
    const struct {
        const char* value;
        std::optional<double> number;
    } cases[] = {
        {"12.5", 12.5},
        {R"("12.5")", 12.5},
        {R"("1e3")", 1000},
        {R"("-2")", -2},
        {R"(" 12.5")", std::nullopt},
        {R"("12.5 ")", std::nullopt},
        {R"("12,5")", std::nullopt},
        {R"("inf")", std::nullopt},
        {R"("nan")", std::nullopt},
        {R"("")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {R"("1\u00002")", std::nullopt},
    };
    for (const auto& c : cases) {
        const json value = json::parse(c.value);
        EXPECT_EQ(APISpend::decimal(&value), c.number) << c.value;
    }
    EXPECT_EQ(APISpend::decimal(nullptr), std::nullopt);
}

TEST(SpendReading, MonthToDateByTheUtcMonth) {
    const SpendReading reading{
        SpendProvider::openai, {{kMay1 - kDay, 100}, {kMay1, 1}, {kMay1 + 29 * kDay, 2}, {kMay1 - 40 * kDay, 50}}, 0};
    const double may31At2200 = kMay1 + 30 * kDay + 22 * 3600;
    EXPECT_EQ(reading.monthToDate(may31At2200), 3);
    EXPECT_EQ(SpendReading::monthStart(may31At2200), kMay1);
    EXPECT_EQ(SpendReading::monthStart(kMay1), kMay1);
    EXPECT_EQ((SpendReading{SpendProvider::openai, {}, 0}.monthToDate(may31At2200)), 0);
}

TEST(SpendReading, LastSevenDaysToTheSecond) {
    Days days;
    for (int d = 10; d <= 20; ++d) days.push_back({kMay1 + (d - 1) * kDay, 1});
    const double may20At1500 = kMay20 + 15 * 3600;
    EXPECT_EQ((SpendReading{SpendProvider::anthropic, days, 0}.lastDays(7, may20At1500)), 7);
    days.push_back({may20At1500 - 7 * kDay, 10});
    EXPECT_EQ((SpendReading{SpendProvider::anthropic, days, 0}.lastDays(7, may20At1500)), 17) << "the cut-off counts";
    EXPECT_EQ((SpendReading{SpendProvider::anthropic, {}, 0}.lastDays(7, may20At1500)), 0);
}

TEST(SpendReading, StoredForm) {
    const SpendReading reading{SpendProvider::anthropic, {{kApril20, 12.5}}, kMay20 + 0.5};
    const json stored = reading;
    EXPECT_EQ(stored["provider"], "anthropic");
    EXPECT_EQ(stored["days"][0]["start"].get<double>(), kApril20 - kSince2001);
    EXPECT_EQ(stored["fetchedAt"].get<double>(), kMay20 + 0.5 - kSince2001);
    EXPECT_EQ(stored.get<SpendReading>(), reading);
    for (const char* pointer : {"/provider", "/days", "/fetchedAt", "/days/0/start", "/days/0/amount"}) {
        json missing = stored;
        missing.erase(json::json_pointer(pointer).back());
        json damaged = stored;
        damaged[json::json_pointer(pointer)] = "x";
        if (std::string(pointer).rfind("/days/0", 0) == 0) {
            missing = stored;
            missing["days"][0].erase(json::json_pointer(pointer).back());
        }
        EXPECT_THROW(missing.get<SpendReading>(), json::exception) << pointer;
        EXPECT_THROW(damaged.get<SpendReading>(), json::exception) << pointer;
    }
}

}  // namespace api_spend_test
}  // namespace nimbril
