#include "app/integrations/config_json.h"

#include <gtest/gtest.h>

#include "tests/support/comma_locale.h"

namespace nimbril {
namespace config_json_test {

std::string canonical(const std::string& text) {
    auto parsed = parseConfigJson(text);
    EXPECT_TRUE(parsed.ok()) << text;
    if (!parsed) return {};
    auto written = canonicalJsonText(*parsed);
    EXPECT_TRUE(written.ok());
    return written ? *written : std::string();
}

TEST(ConfigJson, CanonicalFormSortsKeysAndLeavesSlashes) {
    EXPECT_EQ(canonical(R"({"b": 1, "a": {"d": "x/y", "c": true}})"),
              "{\n  \"a\": {\n    \"c\": true,\n    \"d\": \"x/y\"\n  },\n  \"b\": 1\n}");
    EXPECT_EQ(canonical(R"({"e":{},"f":[],"g":[1,[2]]})"),
              "{\n  \"e\": {},\n  \"f\": [],\n  \"g\": [\n    1,\n    [\n      2\n    ]\n  ]\n}");
}

TEST(ConfigJson, NumbersComeBackAsWritten) {
    struct Case {
        const char* number;
    } cases[] = {{"9223372036854775807"},
                 {"18446744073709551615"},
                 {"-9223372036854775808"},
                 {"123456789012345678901234567890"},
                 {"1e5"},
                 {"1.10"},
                 {"0.1"},
                 {"-2.5E-3"},
                 {"3.0"}};
    for (const Case& c : cases) {
        const std::string text = std::string("{\n  \"n\": ") + c.number + "\n}";
        EXPECT_EQ(canonical(text), text) << c.number;
    }
}

TEST(ConfigJson, TextIsEscapedOnlyWhereItMust) {
    EXPECT_EQ(canonical(R"({"k":"caf\u00e9 \"q\" \\ \n /"})"), "{\n  \"k\": \"caf\u00e9 \\\"q\\\" \\\\ \\n /\"\n}");
}

TEST(ConfigJson, SyntaxErrorsSayWhere) {
    auto parsed = parseConfigJson("{");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().kind, IntegrationError::Kind::other);
    EXPECT_NE(parsed.error().text.find("line 1"), std::string::npos) << parsed.error().text;
    EXPECT_EQ(parsed.error().text.find("[json.exception"), std::string::npos);
    EXPECT_FALSE(parseConfigJson("\n").ok());
    EXPECT_FALSE(parseConfigJson("{\"a\": \"\xff\"}").ok()) << "text that is not UTF-8";
}

TEST(ConfigJson, ABareValueIsASyntaxError) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"42", "line 1, column 1"},
        {"\n  \"text\"", "line 2, column 3"},
        {"\xEF\xBB\xBFtrue", "line 1, column 1"},
        {"null []", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        auto parsed = parseConfigJson(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error().kind, IntegrationError::Kind::other) << c.text;
        EXPECT_NE(parsed.error().text.find(c.where), std::string::npos) << parsed.error().text;
        EXPECT_NE(parsed.error().text.find("syntax error"), std::string::npos) << parsed.error().text;
    }
    EXPECT_TRUE(parseConfigJson(" [1]").ok()) << "an array is read; the caller decides what it may hold";
}

TEST(ConfigJson, InvalidTextCannotBeWritten) {
    ConfigJson value = {{"k", std::string("\xc3")}};
    auto written = canonicalJsonText(value);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), IntegrationError::malformedConfig("<in-memory JSON>"));
}

TEST(ConfigJson, EqualityComparesNumbersByValue) {
    auto parse = [](const char* text) { return parseConfigJson(text).value(); };
    EXPECT_TRUE(configJsonEqual(parse(R"({"t":130})"), parse(R"({"t":130.0})")));
    EXPECT_TRUE(configJsonEqual(parse(R"({"t":130})"), parse(R"({"t":1.3e2})")));
    EXPECT_FALSE(configJsonEqual(parse(R"({"t":130})"), parse(R"({"t":"130"})")));
    EXPECT_FALSE(configJsonEqual(parse(R"({"t":[1,2]})"), parse(R"({"t":[2,1]})")));
    EXPECT_FALSE(configJsonEqual(parse(R"({"t":1,"u":2})"), parse(R"({"t":1})")));
    EXPECT_TRUE(isIntegerNumber(parse(R"([123456789012345678901234567890])")[0]));
    EXPECT_FALSE(isIntegerNumber(parse(R"([1e5])")[0]));
}

TEST(ConfigJson, NumbersCompareByTheirPointUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    auto parse = [](const char* text) { return parseConfigJson(text).value(); };
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {R"({"t":1.5})", R"({"t":1.25})", false},
        {R"({"t":0.5})", R"({"t":5e-1})", true},
        {R"({"t":2.75})", R"({"t":2})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(configJsonEqual(parse(c.a), parse(c.b)), c.equal) << c.a << " " << c.b;
}

TEST(ConfigJson, NumbersComeBackAsWrittenUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    for (const char* number : {"1.10", "0.1", "-2.5E-3", "3.0", "1.5", "1e5", "42"}) {
        const std::string text = std::string("{\n  \"n\": ") + number + "\n}";
        EXPECT_EQ(canonical(text), text) << number;
    }
}

}  // namespace config_json_test
}  // namespace nimbril
