#include <cmath>

#include "app/model/vesk_date.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace vesk_json_test {

using testing::failure;
using testing::read;

auto readDate = [](JsonReader& r, const nlohmann::json& v) { return r.date(v); };
auto readInteger = [](JsonReader& r, const nlohmann::json& v) { return r.integer(v); };
auto readLink = [](JsonReader& r, const nlohmann::json& v) { return r.link(v); };

TEST(VeskDate, NumbersAboveOneTrillionAreMilliseconds) {
    struct Case {
        const char* json;
        double seconds;
    } cases[] = {
        {"1738315800", 1738315800.0},
        {"1738315800000", 1738315800.0},
        {"1738315800250", 1738315800.25},
        {"1000000000000", 1e12},  // exactly 1e12 stays seconds
        {"1e12", 1e12},
        {"1000000000001", 1000000000.001},
        {"12.5", 12.5},
        {"-5", -5},
    };
    for (const Case& c : cases) {
        auto date = read(c.json, readDate);
        ASSERT_TRUE(date.ok()) << c.json;
        EXPECT_DOUBLE_EQ(*date, c.seconds) << c.json;
    }
}

TEST(VeskDate, InternetDateTexts) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"2025-01-31T09:30:00Z", 1738315800.0},
        {"2025-01-31T09:30:00.250Z", 1738315800.25},
        {"2025-01-31T09:30:00.123Z", 1738315800.123},
        {"2025-01-31T10:30:00+01:00", 1738315800.0},
        {"2025-01-31T04:00:00-05:30", 1738315800.0},
        {"1970-01-01T00:00:00Z", 0.0},
        {"2024-02-29T00:00:00Z", 1709164800.0},
        {"2025-01-31", std::nullopt},
        {"2025-02-29T00:00:00Z", std::nullopt},
        {"2025-01-31T09:30:00", std::nullopt},
        {"2025-01-31 09:30:00Z", std::nullopt},
        {"2025-01-31T24:00:00Z", std::nullopt},
        {"2025-01-31T09:30:00.Z", std::nullopt},
        {"2025-01-31T09:30:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = parseInternetDate(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
        if (parsed) {
            EXPECT_NEAR(*parsed, *c.seconds, 1e-6) << c.text;
        }
    }
}

TEST(VeskDate, FailuresNameTheDatePath) {
    auto readAt = [](JsonReader& r, const nlohmann::json& v) { return r.requiredDate(v, "emittedAt"); };
    EXPECT_EQ(failure(R"({"emittedAt":"2025-01-31"})", readAt), R"("emittedAt": Invalid date 2025-01-31)");
    EXPECT_EQ(failure(R"({"emittedAt":true})", readAt), R"("emittedAt" should be text)");
    EXPECT_EQ(failure(R"({"emittedAt":null})", readAt), R"("emittedAt" is null)");
    EXPECT_EQ(failure(R"({})", readAt), R"(missing "emittedAt")");
}

TEST(VeskDate, WrittenAsWholeSecondsInUtc) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {1738315800.25, "2025-01-31T09:30:00Z"},
        {1738315800.999, "2025-01-31T09:30:00Z"},
        {0, "1970-01-01T00:00:00Z"},
        {-0.5, "1969-12-31T23:59:59Z"},
        {-30610310400.0, "0999-12-31T00:00:00Z"},
        {1e300, "9999-12-31T23:59:59Z"},
        {-1e300, "0001-01-01T00:00:00Z"},
        {std::nan(""), "1970-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatInternetDate(c.seconds), c.text) << c.seconds;
}

TEST(VeskJson, IntegersMustBeIntegralAndFitIn64Bits) {
    struct Case {
        const char* json;
        std::optional<int64_t> value;
    } cases[] = {
        {"2", 2},
        {"2.0", 2},
        {"1e3", 1000},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"9.3e18", std::nullopt},
        {"-9.3e18", std::nullopt},
        {"1e300", std::nullopt},
        {"2.5", std::nullopt},
    };
    for (const Case& c : cases) {
        auto value = read(c.json, readInteger);
        ASSERT_EQ(value.ok(), c.value.has_value()) << c.json;
        if (value.ok()) {
            EXPECT_EQ(*value, *c.value) << c.json;
        } else {
            EXPECT_EQ(value.error().kind, DecodingError::Kind::InvalidData) << c.json;
        }
    }
    EXPECT_EQ(
        failure(R"({"seq":"3"})", [](JsonReader& r, const nlohmann::json& v) { return r.optionalInteger(v, "seq"); }),
        R"("seq" should be a number)");
}

TEST(VeskJson, LinksMustParseAsUrls) {
    for (const char* good :
         {"https://example.com/a?b=c#d", "mailto:a@b.c", "relative/path", "https://x/%20y", "https://例え.jp"})
        EXPECT_TRUE(read(nlohmann::json(good).dump(), readLink).ok()) << good;
    for (const char* bad : {"", "has space", "https://x/<y>", "1http://x", ":nothing", "https://x/%zz"})
        EXPECT_EQ(failure(nlohmann::json(bad).dump(), readLink), std::string("Invalid URL ") + bad) << bad;
}

TEST(VeskJson, WriterSortsCompactsAndEscapesSlashes) {
    auto json = nlohmann::json::parse(R"({"b":[1,2.5,"a/b"],"a":{"z":null,"y":true},"c":"line\nbreak \"q\" \\ é"})");
    EXPECT_EQ(writeVeskJson(json).value(),
              R"({"a":{"y":true,"z":null},"b":[1,2.5,"a\/b"],"c":"line\nbreak \"q\" \\ é"})");
    EXPECT_EQ(writeVeskJson(nlohmann::json("\x01")).value(), "\"\\u0001\"");
    EXPECT_EQ(writeVeskJson(nlohmann::json(12.0)).value(), "12");
    EXPECT_FALSE(writeVeskJson(nlohmann::json(std::nan(""))).has_value());
    EXPECT_FALSE(writeVeskJson(nlohmann::json(INFINITY)).has_value());
}

TEST(VeskJson, WriterReplacesBrokenUtf8) {
    JsonWriter w;
    w.text(
        std::string("a\xff"
                    "b",
                    3));
    EXPECT_EQ(w.take(),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

// An escape or a broken byte in any place of a long text, where plain runs are passed over eight
// bytes at a time: each is written just as it would be alone.
TEST(VeskJson, WriterEscapesAnywhereInALongText) {
    struct Case {
        std::string piece;
        std::string written;
    } cases[] = {
        {"\"", "\\\""},   {"\\", "\\\\"},       {"/", "\\/"},
        {"\n", "\\n"},    {"\x1f", "\\u001f"},  {std::string(1, '\0'), "\\u0000"},
        {"\x7f", "\x7f"}, {"\u00e9", "\u00e9"}, {"\xff", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after : {std::size_t{0}, std::size_t{3}, std::size_t{8}, std::size_t{11}}) {
                JsonWriter w;
                w.text(std::string(before, 'a') + c.piece + std::string(after, 'b'));
                EXPECT_EQ(w.take(), "\"" + std::string(before, 'a') + c.written + std::string(after, 'b') + "\"")
                    << before << " before, " << after << " after";
            }
        }
    }
}

TEST(VeskJson, MalformedTextHasNoPath) {
    auto parsed = parseJson("{\"id\": ");
    ASSERT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.error().path.empty());
    EXPECT_EQ(parsed.error().readable().rfind("The data isn't valid JSON", 0), 0u) << parsed.error().readable();
    EXPECT_TRUE(parseJson(R"({"a":1})").ok());
}

}  // namespace vesk_json_test
}  // namespace nimbril
