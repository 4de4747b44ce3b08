#include "app/platform/files/stored_json.h"

#include <gtest/gtest.h>

#include "app/base/json_nesting.h"

namespace nimbril {
namespace stored_json_test {

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(StoredJSON, TakesTheOneNestingLimitBeforeReadingAndSaysWhatElseIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> reason;  // none: read
    };
    const std::string tooDeep = "it nests deeper than " + std::to_string(kMaxJSONNesting) + " levels";
    const Case cases[] = {
        {"at the limit", nested(kMaxJSONNesting), std::nullopt},
        {"one level deeper", nested(kMaxJSONNesting + 1), tooDeep},
        {"100,000 levels, even cut short", std::string(100'000, '{'), tooDeep},
        {"brackets in a text count for nothing", R"({"a":")" + std::string(1000, '[') + R"("})", std::nullopt},
        {"not JSON", "{oops", "parse error at line 1, column 2: syntax error"},
        {"beyond a double", "[1e400]", "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = parseStoredJSON(c.text);
        if (!c.reason) {
            EXPECT_TRUE(read.ok()) << read.error().reason;
        } else {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.error().reason.find(*c.reason), std::string::npos) << read.error().reason;
            EXPECT_EQ(read.error().reason.find("[json.exception"), std::string::npos) << read.error().reason;
        }
    }
}

}  // namespace stored_json_test
}  // namespace nimbril
