#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <cmath>
#include <regex>
#include <variant>

#include "app/design/formatting.h"
#include "app/sources/builtins/custom/custom_vesk_reader.h"
#include "tests/support/comma_locale.h"

namespace nimbril::testing {
namespace custom_vesk_reader_test {

using namespace CustomVeskReader;
using Kind = ReadError::Kind;

CustomVesk vesk(CustomVesk::Format format, std::string unit = {}) {
    CustomVesk made = CustomVesk::make();
    made.format = format;
    made.unit = std::move(unit);
    return made;
}

TEST(CustomVeskPaths, CutIntoKeysAndPositions) {
    using C = Component;
    struct Case {
        const char* path;
        std::vector<Component> components;
    };
    const Case cases[] = {
        {"data.price", {C::key("data"), C::key("price")}},
        {"$.data.price", {C::key("data"), C::key("price")}},
        {"data[0].price", {C::key("data"), C::index(0), C::key("price")}},
        {"items[-1]", {C::key("items"), C::index(-1)}},
        {"[2]", {C::index(2)}},
        {"a[0][1]", {C::key("a"), C::index(0), C::index(1)}},
        {"data.0", {C::key("data"), C::index(0)}},
        {"a['b c']", {C::key("a"), C::key("b c")}},
        {"a[\"0\"]", {C::key("a"), C::index(0)}},
        {"a[]", {C::key("a"), C::key("")}},
        {"a[0", {C::key("a")}},
        {"a[0]b", {C::key("a"), C::index(0)}},
        {"a..b", {C::key("a"), C::key("b")}},
        {".a", {C::key("a")}},
        {"$", {}},
        {"", {}},
        {"n[99999999999999999999]", {C::key("n"), C::key("99999999999999999999")}},
    };
    for (const auto& c : cases) EXPECT_EQ(components(c.path), c.components) << c.path;
}

TEST(CustomVeskRead, WalksToOneValue) {
    const std::string body = R"({"data": {"price": 12.5, "0": "zero", "on": true},
                                 "items": [1, 2, {"name": "three"}], "list": [[5, 6]]})";
    struct Case {
        const char* path;
        Value value;
    };
    const Case cases[] = {
        {"data.price", {Value::JsonNumber{12.5, "12.5"}}},
        {" $.data.price\t", {Value::JsonNumber{12.5, "12.5"}}},
        {"data.0", {std::string("zero")}},  // a member named "0"
        {"data.on", {true}},
        {"items[-1].name", {std::string("three")}},
        {"items.0", {Value::JsonNumber{1, "1"}}},
        {"list[0][1]", {Value::JsonNumber{6, "6"}}},
    };
    for (const auto& c : cases) {
        const auto read = CustomVeskReader::read(body, c.path);
        ASSERT_TRUE(read.ok()) << c.path << ": " << read.error().description();
        EXPECT_EQ(read.value(), c.value) << c.path;
    }
}

TEST(CustomVeskRead, ExplainsWhatItFoundInstead) {
    struct Case {
        const char* body;
        const char* path;
        const char* sentence;
    };
    const Case cases[] = {
        {"[1, 2]", "[2]", "Nothing at “[2]” in the response."},
        {"[1, 2]", "[-3]", "Nothing at “[-3]” in the response."},
        {"[1, 2]", "a", "Nothing at “a” in the response."},
        {R"({"a": 5})", "a.b", "Nothing at “a.b” in the response."},
        {R"({"a": 5})", "a[0]", "Nothing at “a[0]” in the response."},
        {R"({"a": {"b": 1}})", "a[]", "Nothing at “a[]” in the response."},
        {R"({"data": {"z": 1, "b": 2, "a": 3, "c": 4}})", "data",
         "“data” holds more fields. Add one to the path: data.a, data.b, data.c."},
        {R"({"z": 1, "b": 2, "a": 3, "c": 4})", "", "The response holds more fields. Add one to the path: a, b, c."},
        {R"({"data": {}})", "data", "“data” holds more fields. Add one to the path: ."},
        {R"({"items": [1, 2, 3]})", "items", "“items” is a list of 3. Pick one, like items[0]."},
        {"[]", "$", "“$” is a list of 0. Pick one, like $[0]."},
        {"[]", "", "The response is a list of 0. Pick one, like [0]."},
        {R"({"data": null})", "data", "“data” is empty (null) in the response."},
        {"null", "", "“” is empty (null) in the response."},
        {"<html>", "data", "The response isn’t JSON, and it isn’t a plain number either."},
        {"42 USD", "price", "The response isn’t JSON, and it isn’t a plain number either."},
        {"", "", "The response isn’t JSON, and it isn’t a plain number either."},
        {" \n ", "", "The response isn’t JSON, and it isn’t a plain number either."},
    };
    for (const auto& c : cases) {
        const auto read = CustomVeskReader::read(c.body, c.path);
        ASSERT_FALSE(read.ok()) << c.body << " at " << c.path;
        EXPECT_EQ(read.error().description(), c.sentence) << c.body << " at " << c.path;
    }
}

TEST(CustomVeskRead, ABodyThatIsNotJsonIsANumberOrText) {
    // A comma locale must not change how plain numbers read.
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    struct Case {
        const char* body;
        Value value;
    };
    const Case cases[] = {
        {"42", {Value::JsonNumber{42, "42"}}},          {"+42", {Value::PlainNumber{42}}},
        {"  +1.5e3\n", {Value::PlainNumber{1500}}},     {"1.5e3", {Value::JsonNumber{1500, "1500.0"}}},
        {"42 USD", {Value::PlainText{"42 USD"}}},       {"1,5", {Value::PlainText{"1,5"}}},
        {"$1,234.50", {Value::PlainText{"$1,234.50"}}}, {"\"quoted\"", {std::string("quoted")}},
    };
    for (const auto& c : cases) {
        const auto read = CustomVeskReader::read(c.body, "");
        ASSERT_TRUE(read.ok()) << c.body;
        EXPECT_EQ(read.value(), c.value) << c.body;
    }
}

TEST(CustomVeskNumbers, ReadTolerantlyButNeverGuess) {
    struct Case {
        const char* text;
        std::optional<TextNumber> number;
    };
    const Case cases[] = {
        {"1,234,567.89", TextNumber{1234567.89, false}},
        {"-1,234", TextNumber{-1234, false}},
        {"1,23", std::nullopt},
        {"1.234,56", std::nullopt},
        {"12,34,567", std::nullopt},
        {"1_000", TextNumber{1000, false}},
        {"€ 12", TextNumber{12, false}},
        {"12 £", TextNumber{12, false}},
        {"$$5", TextNumber{5, false}},
        {"-$5", std::nullopt},
        {"45%", TextNumber{45, true}},
        {" \t45 %", TextNumber{45, true}},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomVeskReader::number(c.text), c.number) << c.text;
}

TEST(CustomVeskTyping, TypesByTheFormat) {
    using F = CustomVesk::Format;
    struct Case {
        const char* name;
        Value value;
        CustomVesk vesk;
        TypedValue typed;
    };
    const Case cases[] = {
        {"percent text", {std::string("45%")}, vesk(F::percent), TypedValue::percent(0.45)},
        {"number percent text", {std::string("45%")}, vesk(F::number), TypedValue::number(45)},
        {"percent JSON", {Value::JsonNumber{45, "45"}}, vesk(F::percent), TypedValue::percent(45)},
        {"currency unit", {Value::JsonNumber{3, "3"}}, vesk(F::currency, " eur "), TypedValue::currency(3, "EUR")},
        {"currency none", {Value::JsonNumber{3, "3"}}, vesk(F::currency), TypedValue::currency(3, "USD")},
        {"number unit", {Value::PlainNumber{7}}, vesk(F::number, " ms "), TypedValue::number(7, "ms")},
        {"duration", {std::string("90")}, vesk(F::duration), TypedValue::duration(90)},
        {"text JSON", {Value::JsonNumber{3.5, "3.5"}}, vesk(F::text), TypedValue::text("3.5")},
        {"text plain", {Value::PlainNumber{42}}, vesk(F::text), TypedValue::text("42.0")},
        {"text bool", {false}, vesk(F::text), TypedValue::text("No")},
        {"text body", {Value::PlainText{"42 USD"}}, vesk(F::text), TypedValue::text("42 USD")},
    };
    for (const auto& c : cases) {
        const auto typed = typedValue(c.value, c.vesk);
        ASSERT_TRUE(typed.ok()) << c.name;
        EXPECT_EQ(typed.value(), c.typed) << c.name;
    }
}

TEST(CustomVeskTyping, WhatIsNoNumberIsSaidInFortyCharacters) {
    const std::string long_(60, 'x');
    struct Case {
        Value value;
        std::string shown;
    };
    const Case cases[] = {
        {{Value::PlainText{"42 USD"}}, "42 USD"},
        {{true}, "true"},
        {{long_}, std::string(40, 'x')},
    };
    for (const auto& c : cases) {
        const auto typed = typedValue(c.value, vesk(CustomVesk::Format::number));
        ASSERT_FALSE(typed.ok()) << c.shown;
        EXPECT_EQ(typed.error().description(), "Expected a number, found “" + c.shown + "”.");
    }
}

// Groups of "000" after a lead, joined by commas, about `bytes` long: "1,000,000,…".
std::string grouped(const std::string& lead, std::size_t bytes, const std::string& last = "000") {
    std::string text = lead;
    while (text.size() < bytes) text += ",000";
    return text + "," + last;
}

// A server's answer of any size or shape ends in a value or in the sentence that says why not;
// none of these may crash, and each is read in one pass.
TEST(CustomVeskHostile, AnswersGiveTheValueOrSaySoWhateverTheirSize) {
    using F = CustomVesk::Format;
    const std::string unreadable = "The response isn’t JSON, and it isn’t a plain number either.";
    const std::string bigGroups = grouped("1", 40000);
    const std::string expectedBig = "Expected a number, found “" + bigGroups.substr(0, 40) + "”.";
    const std::string hugeIndex = "[" + std::string(60000, '9') + "]";
    struct Case {
        const char* what;
        std::string body;
        std::string path;
        F format;
        std::variant<TypedValue, std::string> outcome;
    };
    const std::vector<Case> cases = {
        {"40 KB of groups in a JSON string", R"({"v":")" + bigGroups + R"("})", "v", F::number, expectedBig},
        {"40 KB of groups as the whole body", bigGroups, "", F::number, expectedBig},
        {"40 KB of groups worth one", R"({"v":")" + grouped("0", 40000, "001") + R"("})", "v", F::number,
         TypedValue::number(1)},
        {"40 KB of groups with a fraction", R"({"v":")" + grouped("0", 40000, "002.5") + R"(%"})", "v", F::percent,
         TypedValue::percent(0.025)},
        {"40 KB of groups broken at the end", R"({"v":")" + grouped("1", 40000, "00") + R"("})", "v", F::number,
         "Expected a number, found “" + bigGroups.substr(0, 40) + "”."},
        {"40 KB of commas", R"({"v":")" + std::string(40000, ',') + R"("})", "v", F::number,
         "Expected a number, found “" + std::string(40, ',') + "”."},
        {"a 60,000-digit JSON number", R"({"v":)" + std::string(60000, '9') + "}", "v", F::number, unreadable},
        {"1e400 in JSON", R"({"v":1e400})", "v", F::number, unreadable},
        {"-1e400 in JSON", R"({"w":1,"v":-1e400})", "w", F::number, unreadable},
        {"1e400 as the whole body", "1e400", "", F::number, "Expected a number, found “1e400”."},
        {"a 330-digit integer body", std::string(330, '7'), "", F::number,
         "Expected a number, found “" + std::string(40, '7') + "”."},
        {"200,000 levels of lists", std::string(200000, '[') + std::string(200000, ']'), "", F::number,
         "The response is a list of 1. Pick one, like [0]."},
        {"200,000 levels of objects",
         [] {
             std::string text;
             for (int i = 0; i < 200000; ++i) text += R"({"a":)";
             return text + "1" + std::string(200000, '}');
         }(),
         "a", F::number, "“a” holds more fields. Add one to the path: a.a."},
        {"a 60,000-digit index", "[1]", hugeIndex, F::number, "Nothing at “" + hugeIndex + "” in the response."},
        {"a path of a megabyte of points", "5", std::string(1 << 20, '.'), F::number, TypedValue::number(5)},
        {"1 MB of blanks around a number", std::string(1 << 20, ' ') + "7" + std::string(1 << 20, '\n'), "", F::number,
         TypedValue::number(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = CustomVeskReader::read(c.body, c.path);
        std::variant<TypedValue, std::string> outcome;
        if (!read.ok()) {
            outcome = read.error().description();
        } else {
            const auto typed = typedValue(read.value(), vesk(c.format));
            if (typed.ok())
                outcome = typed.value();
            else
                outcome = typed.error().description();
        }
        if (const auto* sentence = std::get_if<std::string>(&c.outcome)) {
            ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << "read a value";
            EXPECT_EQ(std::get<std::string>(outcome), *sentence);
        } else {
            ASSERT_TRUE(std::holds_alternative<TypedValue>(outcome)) << std::get<std::string>(outcome);
            EXPECT_EQ(std::get<TypedValue>(outcome), std::get<TypedValue>(c.outcome));
        }
    }
}

// The grouping rule, read by hand, agrees with its definition as a pattern on every short text
// of digits, commas, points and signs.
TEST(CustomVeskNumbers, CommaGroupingAgreesWithItsPatternOnEveryShortText) {
    const std::regex grouping("[+-]?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?");
    const auto expected = [&](const std::string& text) -> std::optional<double> {
        std::string cleaned = text;
        if (std::regex_match(cleaned, grouping)) std::erase(cleaned, ',');
        std::erase(cleaned, '_');
        if (cleaned.empty() || cleaned.front() == ' ') return std::nullopt;
        char* end = nullptr;
        // In the C locale, whatever locale another test of the program left.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        const double value = strtod_l(cleaned.c_str(), &end, cLocale);
        if (end != cleaned.c_str() + cleaned.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    const std::string alphabet = "10,.-_";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 7; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (char c : alphabet) longer.push_back(text + c);
        texts = std::move(longer);
        for (const std::string& text : texts) {
            const auto read = CustomVeskReader::number(text);
            const auto wanted = expected(text);
            ASSERT_EQ(read.has_value(), wanted.has_value()) << text;
            if (read) {
                EXPECT_EQ(read->value, *wanted) << text;
            }
        }
    }
}

TEST(CustomVeskAlerts, FollowTheirCondition) {
    using C = CustomVesk::Alert::Condition;
    const TypedValue hundred = TypedValue::number(100);
    struct Case {
        C condition;
        TypedValue value;
        std::optional<TypedValue> previous;
        bool alerts;
    };
    const Case cases[] = {
        {C::none, TypedValue::number(500), std::nullopt, false},
        {C::above, TypedValue::number(150), std::nullopt, true},
        {C::above, hundred, std::nullopt, false},
        {C::below, TypedValue::currency(99, "EUR"), std::nullopt, true},
        {C::below, TypedValue::text("1"), std::nullopt, false},
        {C::above, TypedValue::text("1000"), std::nullopt, false},
        {C::changes, hundred, std::nullopt, false},
        {C::changes, hundred, hundred, false},
        {C::changes, TypedValue::number(101), hundred, true},
        {C::changes, TypedValue::number(100, "ms"), hundred, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAlerting(c.value, c.previous, {c.condition, 100}), c.alerts)
            << static_cast<int>(c.condition) << " " << Formatting::string(c.value, Formatting::Density::regular);
}

}  // namespace custom_vesk_reader_test
}  // namespace nimbril::testing
