#include <cmath>

#include "app/model/typed_value.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace typed_value_test {

using testing::failure;
using testing::read;
using testing::written;

TEST(TypedValue, ReadsEveryFormAndWritesTheObjectForm) {
    struct Case {
        const char* json;
        TypedValue value;
        const char* written;
    } cases[] = {
        {"12.5", TypedValue::number(12.5), R"({"type":"number","value":12.5})"},
        {R"("3 of 7")", TypedValue::text("3 of 7"), R"({"type":"text","value":"3 of 7"})"},
        {R"("12")", TypedValue::text("12"), R"({"type":"text","value":"12"})"},
        {R"({"type":"currency","amount":12.5,"currency":"EUR"})", TypedValue::currency(12.5, "EUR"),
         R"({"amount":12.5,"currency":"EUR","type":"currency"})"},
        {R"({"type":"number","value":3,"unit":"km/h","precision":1,"currency":"x"})", TypedValue::number(3, "km/h", 1),
         R"({"precision":1,"type":"number","unit":"km\/h","value":3})"},
        {R"({"type":"percent","value":0.42})", TypedValue::percent(0.42), R"({"type":"percent","value":0.42})"},
        {R"({"type":"percent","value":0.42,"precision":2})", TypedValue::percent(0.42, 2),
         R"({"precision":2,"type":"percent","value":0.42})"},
        {R"({"type":"duration","seconds":90})", TypedValue::duration(90), R"({"seconds":90,"type":"duration"})"},
        {R"({"type":"date","value":1738315800000})", TypedValue::date(1738315800),
         R"({"type":"date","value":"2025-01-31T09:30:00Z"})"},
        {R"({"type":"date","value":"2025-01-31T09:30:00Z"})", TypedValue::date(1738315800),
         R"({"type":"date","value":"2025-01-31T09:30:00Z"})"},
        {R"({"type":"clock"})", TypedValue::clock(), R"({"type":"clock"})"},
        {R"({"type":"clock","timeZone":"Europe/Berlin"})", TypedValue::clock("Europe/Berlin"),
         R"({"timeZone":"Europe\/Berlin","type":"clock"})"},
        {R"({"type":"text","value":"hi","unit":null})", TypedValue::text("hi"), R"({"type":"text","value":"hi"})"},
    };
    for (const Case& c : cases) {
        auto value = read(c.json, readTypedValue);
        ASSERT_TRUE(value.ok()) << c.json << ": " << value.error().readable();
        EXPECT_EQ(*value, c.value) << c.json;
        EXPECT_EQ(written(*value, writeTypedValue), c.written);
        auto again = read(written(*value, writeTypedValue), readTypedValue);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(*again, *value);
    }
}

TEST(TypedValue, Failures) {
    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"label":"a","value":{"type":"money"}})", R"("value.type": Unknown value type "money")"},
        {R"({"label":"a","value":{"type":"Number","value":1}})", R"("value.type": Unknown value type "Number")"},
        {R"({"label":"a","value":{"value":1}})", R"(missing "value.type")"},
        {R"({"label":"a","value":{"type":"currency","amount":1}})", R"(missing "value.currency")"},
        {R"({"label":"a","value":{"type":"currency","currency":"EUR"}})", R"(missing "value.amount")"},
        {R"({"label":"a","value":{"type":"number","value":"1"}})", R"("value.value" should be a number)"},
        {R"({"label":"a","value":{"type":"number","value":1,"precision":1.5}})",
         R"("value.precision": Number 1.5 is not a 64-bit integer)"},
        {R"({"label":"a","value":{"type":"date","value":"soon"}})", R"("value.value": Invalid date soon)"},
        {R"({"label":"a","value":true})", R"("value" should be an object)"},
        {R"({"label":"a","value":[1]})", R"("value" should be an object)"},
        {R"({"label":"a","value":null})", R"("value" is null)"},
        {R"({"value":1})", R"(missing "label")"},
        {R"({"label":3,"value":1})", R"("label" should be text)"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readFact), c.sentence) << c.json;
}

TEST(TypedValue, NumericValue) {
    EXPECT_EQ(TypedValue::currency(3.5, "USD").numericValue(), 3.5);
    EXPECT_EQ(TypedValue::number(2).numericValue(), 2);
    EXPECT_EQ(TypedValue::percent(0.42).numericValue(), 0.42);
    EXPECT_EQ(TypedValue::duration(60).numericValue(), 60);
    EXPECT_EQ(TypedValue::date(1738315800).numericValue(), 1738315800);
    EXPECT_FALSE(TypedValue::clock("UTC").numericValue());
    EXPECT_FALSE(TypedValue::text("7").numericValue());
}

TEST(TypedValue, Equality) {
    EXPECT_EQ(TypedValue::text("caf\u00E9"), TypedValue::text("cafe\u0301"));
    EXPECT_NE(TypedValue::number(1), TypedValue::percent(1));
    EXPECT_NE(TypedValue::number(1), TypedValue::number(1, "kg"));
    EXPECT_NE(TypedValue::number(std::nan("")), TypedValue::number(std::nan("")));
    EXPECT_NE(TypedValue::clock(), TypedValue::clock("UTC"));
    Fact a{"Line\nbreak", TypedValue::number(1)};
    EXPECT_EQ(a, (Fact{"Line\nbreak", TypedValue::number(1)}));
    EXPECT_NE(a, (Fact{"Line break", TypedValue::number(1)}));
}

TEST(Fact, LabelKeepsItsLineBreak) {
    auto fact = read(R"({"label":"two\nlines","value":1})", readFact);
    ASSERT_TRUE(fact.ok());
    EXPECT_EQ(fact->label, "two\nlines");
    EXPECT_EQ(testing::written(*fact, writeFact), R"({"label":"two\nlines","value":{"type":"number","value":1}})");
}

}  // namespace typed_value_test
}  // namespace nimbril
