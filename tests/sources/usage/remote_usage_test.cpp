#include "app/sources/builtins/usage/remote_usage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace nimbril {
namespace remote_usage_test {

using json = nlohmann::json;
using RemoteUsage::Answer;

TEST(RemoteUsageAnswer, StatusesAndBodiesMapToTheirAnswers) {
    struct Case {
        int status;
        const char* body;
        Answer::Kind kind;
    };
    for (const Case& c : {Case{401, "{}", Answer::Kind::unauthorized}, Case{403, "{}", Answer::Kind::unauthorized},
                          Case{404, "{}", Answer::Kind::notFound}, Case{500, "{}", Answer::Kind::unusable},
                          Case{302, "{}", Answer::Kind::unusable}, Case{200, "[1]", Answer::Kind::unusable},
                          Case{200, "", Answer::Kind::unusable}, Case{200, "null", Answer::Kind::unusable},
                          Case{200, "5", Answer::Kind::unusable}, Case{200, "{\"a\":1}", Answer::Kind::object}}) {
        const Answer answer = RemoteUsage::answerOf(HttpAnswer{c.status, c.body, HttpError::none, {}});
        EXPECT_EQ(answer.kind, c.kind) << c.status << " " << c.body;
    }
    EXPECT_EQ(RemoteUsage::answerOf(HttpAnswer{200, "{\"a\":1}", HttpError::none, {}}).object, json({{"a", 1}}));
    EXPECT_EQ(RemoteUsage::answerOf(HttpAnswer::failure(HttpError::timeout, "timed out")).kind, Answer::Kind::unusable);
}

TEST(RemoteUsageRequest, AcceptsJsonUnlessTheCallerNamesItsOwnAccept) {
    const HttpRequest plain = RemoteUsage::request("https://example.test/a", {{"Authorization", "token t"}});
    EXPECT_EQ(plain.headers, (RemoteUsage::Headers{{"Accept", "application/json"}, {"Authorization", "token t"}}));
    EXPECT_EQ(plain.timeoutSeconds, 20);
    EXPECT_FALSE(plain.postBody);
    const HttpRequest own = RemoteUsage::request("https://example.test/a", {{"accept", "text/plain"}});
    EXPECT_EQ(own.headers, (RemoteUsage::Headers{{"accept", "text/plain"}}));
}

TEST(RemoteUsageNumber, ReadsNumbersAndWholeNumericTextsOnly) {
    struct Case {
        json value;
        std::optional<double> expected;
    };
    for (const Case& c :
         {Case{true, std::nullopt}, Case{5, 5.0}, Case{"5", 5.0}, Case{" 5", std::nullopt}, Case{"5 ", std::nullopt},
          Case{"12.5", 12.5}, Case{"-3", -3.0}, Case{"1e3", 1000.0}, Case{"12%", std::nullopt}, Case{"", std::nullopt},
          Case{nullptr, std::nullopt}, Case{json::array({1}), std::nullopt}, Case{json::object(), std::nullopt}}) {
        EXPECT_EQ(RemoteUsage::number(&c.value), c.expected) << c.value.dump();
    }
    EXPECT_EQ(RemoteUsage::number(nullptr), std::nullopt);
}

TEST(RemoteUsageDate, ReadsSecondsMillisecondsDayKeysAndInternetDates) {
    constexpr double kJulyFirst = 1751328000;  // 2025-07-01 00:00:00 UTC
    struct Case {
        json value;
        std::optional<double> expected;
    };
    for (const Case& c :
         {Case{kJulyFirst, kJulyFirst}, Case{kJulyFirst * 1000, kJulyFirst}, Case{"1751328000", std::nullopt},
          Case{"2025-07-01", kJulyFirst}, Case{"2025-07-01T10:20:30.456Z", kJulyFirst + 37230},
          Case{"2025-07-01T10:20:30+02:00", kJulyFirst + 30030}, Case{"July 1", std::nullopt}, Case{"", std::nullopt},
          Case{true, std::nullopt}, Case{nullptr, std::nullopt}}) {
        EXPECT_EQ(RemoteUsage::date(&c.value), c.expected) << c.value.dump();
    }
}

}  // namespace remote_usage_test
}  // namespace nimbril
