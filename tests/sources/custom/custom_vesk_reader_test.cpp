#include <gtest/gtest.h>

#include <clocale>

#include "app/design/formatting.h"
#include "app/sources/builtins/custom/custom_vesk_reader.h"
#include "tests/support/comma_locale.h"

namespace nimbril::testing {
namespace {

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

}  // namespace
}  // namespace nimbril::testing
