#include "app/runtime/json_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbril {
namespace json_value_test {

JSONValue parsedOrFail(const char* text) {
    auto value = JSONValue::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(JSONValue());
}

TEST(JSONValue, BooleansAndNumbersStayApart) {
    EXPECT_EQ(parsedOrFail("true").kind(), JSONValue::Kind::Bool);
    EXPECT_EQ(parsedOrFail("1").kind(), JSONValue::Kind::Number);
    EXPECT_NE(parsedOrFail("true"), JSONValue(1));
    EXPECT_EQ(parsedOrFail("1"), JSONValue(1));
    EXPECT_EQ(parsedOrFail("null"), JSONValue());
}

TEST(JSONValue, LargeIntegersBecomeTheNearestFloat) {
    EXPECT_EQ(*parsedOrFail("9007199254740993").number(), 9007199254740992.0);
    EXPECT_EQ(*parsedOrFail("18446744073709551615").number(), 18446744073709551616.0);
    EXPECT_EQ(*parsedOrFail("-9223372036854775808").number(), -9223372036854775808.0);
}

TEST(JSONValue, ObjectsCompareAsMapsArraysInOrder) {
    EXPECT_EQ(parsedOrFail(R"({"a":1,"b":[true,null]})"), parsedOrFail(R"({"b":[true,null],"a":1})"));
    EXPECT_NE(parsedOrFail("[1,2]"), parsedOrFail("[2,1]"));
    EXPECT_EQ(JSONValue(0.0), JSONValue(-0.0));
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(JSONValue(nan), JSONValue(nan));
}

TEST(JSONValue, CanonicallyEquivalentTextsAreEqual) {
    EXPECT_EQ(JSONValue("\xc3\xa9"), JSONValue("e\xcc\x81"));  // é precomposed and decomposed
    EXPECT_NE(JSONValue("e"), JSONValue("\xc3\xa9"));
}

TEST(JSONValue, WritesIntegralNumbersWithoutFraction) {
    struct Case {
        JSONValue value;
        const char* text;
    };
    const Case cases[] = {
        {JSONValue(3), "3"},
        {JSONValue(0.5), "0.5"},
        {JSONValue(-2.0), "-2"},
        {JSONValue(1e300), "1e+300"},
        {JSONValue(0.1), "0.1"},
        {JSONValue::object({{"ok", true}, {"count", 2}}), R"({"count":2,"ok":true})"},
        {JSONValue(JSONValue::Array{JSONValue(), JSONValue("a\"b")}), R"([null,"a\"b"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.serialized().value_or("<none>"), c.text);
}

TEST(JSONValue, NonFiniteNumbersCannotBeWritten) {
    EXPECT_FALSE(JSONValue(std::numeric_limits<double>::infinity()).serialized());
    JSONValue nested = JSONValue::object({{"x", JSONValue(JSONValue::Array{JSONValue(std::nan(""))})}});
    EXPECT_FALSE(nested.serialized());
}

TEST(JSONValue, RoundTripsThroughText) {
    const char* text = R"({"a":[1,2.5,"x",false,null,{"b":{}}],"c":-7})";
    JSONValue value = parsedOrFail(text);
    EXPECT_EQ(value.serialized().value_or(""), text);
    EXPECT_EQ(parsedOrFail(value.serialized()->c_str()), value);
}

TEST(JSONValue, RefusesTextThatIsNotJSONOrNestsTooDeep) {
    EXPECT_FALSE(JSONValue::parse(""));
    EXPECT_FALSE(JSONValue::parse("{"));
    EXPECT_FALSE(JSONValue::parse("[1] x"));
    EXPECT_FALSE(JSONValue::parse("\"\xff\""));
    EXPECT_FALSE(JSONValue::parse(std::string(100000, '[') + std::string(100000, ']')));
    EXPECT_TRUE(JSONValue::parse(std::string(200, '[') + std::string(200, ']')));
    // Brackets inside strings do not count.
    EXPECT_TRUE(JSONValue::parse("\"" + std::string(1000, '[') + "\\\"\""));
}

}  // namespace json_value_test
}  // namespace nimbril
