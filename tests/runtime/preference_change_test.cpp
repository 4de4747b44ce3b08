#include "app/runtime/preference_change.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace preference_change_test {

std::vector<PreferenceDefinition> options() {
    PreferenceDefinition text{.name = "city", .title = "City"};
    PreferenceDefinition secret{.name = "key", .title = "Key", .type = PreferenceDefinition::Kind::password};
    PreferenceDefinition box{.name = "loud", .title = "Loud", .type = PreferenceDefinition::Kind::checkbox};
    PreferenceDefinition count{.name = "count", .title = "Count", .type = PreferenceDefinition::Kind::number};
    PreferenceDefinition pick{.name = "unit", .title = "Unit", .type = PreferenceDefinition::Kind::dropdown};
    pick.data = std::vector<PreferenceDefinition::Choice>{{"Celsius", "c"}, {"Fahrenheit", "f"}};
    return {text, secret, box, count, pick};
}

TEST(PreferenceChangeTest, ValuesMeetTheirOptions) {
    const std::vector<PreferenceDefinition> declared = options();
    auto definitions = [&](const std::string& id) { return id == "dev.example.a" ? &declared : nullptr; };
    struct Case {
        const char* params;
        std::optional<PreferenceValue> value;
        const char* problem;  // none: accepted with `value`
    };
    const std::string longest(4000, 'x');
    const std::string wide = std::string(3999, 'x') + "e\xcc\x81";  // the last character is two scalars
    const Case cases[] = {
        {R"({"extensionId":"dev.example.a","name":"city","value":"Lyon"})", std::string("Lyon"), nullptr},
        {R"({"extensionId":"dev.example.a","name":"loud","value":true})", true, nullptr},
        {R"({"extensionId":"dev.example.a","name":"loud","value":1})", std::nullopt, "not a value loud can take"},
        {R"({"extensionId":"dev.example.a","name":"count","value":2.5})", 2.5, nullptr},
        {R"({"extensionId":"dev.example.a","name":"count","value":"2"})", std::nullopt, "not a value count can take"},
        {R"({"extensionId":"dev.example.a","name":"unit","value":"f"})", std::string("f"), nullptr},
        {R"({"extensionId":"dev.example.a","name":"unit","value":"Fahrenheit"})", std::nullopt,
         "not a value unit can take"},
        {R"({"extensionId":"dev.example.a","name":"city","value":null})", std::nullopt, nullptr},
        {R"({"extensionId":"dev.example.a","name":"city"})", std::nullopt, nullptr},
        {R"({"extensionId":"dev.example.a","name":"city","value":["a"]})", std::nullopt, "not a value city can take"},
        {R"({"extensionId":"dev.example.a","name":"key","value":"s3cret"})", std::nullopt,
         "a password is only ever typed by the person"},
        {R"({"extensionId":"dev.example.a","name":"key","value":null})", std::nullopt,
         "a password is only ever typed by the person"},
        {R"({"extensionId":"dev.example.a","name":"size","value":1})", std::nullopt, "no option called size"},
        {R"({"extensionId":"dev.example.b","name":"city","value":"x"})", std::nullopt, "no option called city"},
        {R"({"extensionId":"dev.example.a","value":"x"})", std::nullopt, "invalid params"},
        {R"({"extensionId":3,"name":"city"})", std::nullopt, "invalid params"},
        {R"([1])", std::nullopt, "invalid params"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        auto result = preferenceChange(JSONValue::parse(c.params).value(), definitions);
        if (c.problem) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().message, c.problem);
        } else {
            ASSERT_TRUE(result.ok()) << result.error().message;
            EXPECT_EQ(result->extensionID, "dev.example.a");
            EXPECT_EQ(result->value, c.value);
        }
    }
    struct Length {
        std::string text;
        bool kept;
    };
    for (const Length& l : {Length{longest, true}, Length{longest + "x", false}, Length{wide, true}}) {
        JSONValue params = JSONValue::object({{"extensionId", "dev.example.a"}, {"name", "city"}, {"value", l.text}});
        auto result = preferenceChange(params, definitions);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result->value.has_value(), l.kept) << l.text.size();
    }
}

}  // namespace preference_change_test
}  // namespace nimbril
