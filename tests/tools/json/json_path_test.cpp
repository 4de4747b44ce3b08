#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"
#include "app/tools/json/json_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace json_path_test {

const char* const kUsers = R"({"users":[{"id":1,"name":"ann"},{"id":2,"name":"bo"},{"id":3,"name":"cy"}],)"
                           R"("a.b":"dotted","a":{"b":"nested"},"a b":"spaced","s":"text"})";

// Each match minified, joined by " | ", so a table can state the whole answer in order.
std::string matches(const std::string& document, const std::string& path) {
    auto root = JSONParser(document).parseDocument();
    EXPECT_TRUE(root.ok());
    if (!root.ok()) return "<bad document>";
    auto found = JSONPath::query(path, root.value());
    if (!found.ok()) return "error: " + found.error().message;
    std::string out;
    for (const JSONNode* node : found.value()) {
        if (!out.empty()) out += " | ";
        JSONDocument::write(*node, out, std::nullopt);
    }
    return out;
}

struct PathCase {
    const char* name;
    std::string document;
    std::string path;
    std::string expected;
};

class JSONPathQuery : public ::testing::TestWithParam<PathCase> {};

TEST_P(JSONPathQuery, SelectsNodesOrNamesTheError) {
    const PathCase& c = GetParam();
    EXPECT_EQ(matches(c.document, c.path), c.expected) << c.path;
}

const std::string kRootText = "[1]";

INSTANTIATE_TEST_SUITE_P(
    Table, JSONPathQuery,
    ::testing::Values(
        PathCase{"dollar_is_root", kRootText, "$", "[1]"}, PathCase{"empty_is_root", kRootText, "", "[1]"},
        PathCase{"spaces_trimmed", kRootText, " \t$\u00A0", "[1]"},
        PathCase{"dot_without_key", kRootText, "$.", "error: Expected a key after '.'"},
        PathCase{"dot_then_bracket", kRootText, "$.[0]", "error: Expected a key after '.'"},
        PathCase{"descent_without_key", kRootText, "$..", "error: Expected a key after '..'"},
        PathCase{"descent_then_bracket", kRootText, "$..[0]", "error: Expected a key after '..'"},
        PathCase{"dotted_name", kUsers, "$.users[0].name", R"("ann")"},
        PathCase{"without_dollar", kUsers, "users[0].name", R"("ann")"},
        PathCase{"dollar_without_dot", kUsers, "$users[0].name", R"("ann")"},
        PathCase{"quoted_keys", kUsers, R"($['users'][0]["name"])", R"("ann")"},
        PathCase{"last_item", kUsers, "$.users[-1].id", "3"}, PathCase{"past_the_end", kUsers, "$.users[5]", ""},
        PathCase{"before_the_start", kUsers, "$.users[-4]", ""},
        PathCase{"smallest_index", kUsers, "$.users[-9223372036854775808]", ""},
        PathCase{"index_on_object", kUsers, "$[0]", ""},
        PathCase{"wildcard_bracket", kUsers, "$.users[*].name", R"("ann" | "bo" | "cy")"},
        PathCase{"wildcard_dot", kUsers, "$.users.*.name", R"("ann" | "bo" | "cy")"},
        PathCase{"wildcard_on_object", R"({"x":1,"y":[2],"x":3})", "$.*", "1 | [2] | 3"},
        PathCase{"wildcard_on_string", R"("s")", "$[*]", ""},
        PathCase{"wildcard_then_text", kUsers, "$.*x", "error: Unexpected 'x' in the path"},
        PathCase{"descent_in_order", R"({"id":1,"a":{"id":2,"b":[{"id":3}]}})", "$..id", "1 | 2 | 3"},
        PathCase{"descent_match_inside_match", R"({"a":{"a":1}})", "$..a", R"({"a":1} | 1)"},
        PathCase{"descent_everything_skips_items", R"({"a":{"b":1},"c":[2]})", "$..*", R"({"b":1} | 1 | [2])"},
        PathCase{"descent_collects_duplicates", R"({"k":1,"k":2})", "$..k", "1 | 2"},
        PathCase{"key_takes_first_duplicate", R"({"k":1,"k":2})", "$.k", "1"},
        PathCase{"index_spaced", "[0,1,2,3]", "$[ 2 ]", "2"}, PathCase{"index_plus", "[0,1,2,3]", "$[+2]", "2"},
        PathCase{"slice_refused", "[0,1,2,3]", "$[1:3]", "error: Use [0], [-1], [*] or ['key'] inside brackets"},
        PathCase{"empty_brackets", "[0]", "$[]", "error: Use [0], [-1], [*] or ['key'] inside brackets"},
        PathCase{"bare_name_in_brackets", "[0]", "$[name]", "error: Use [0], [-1], [*] or ['key'] inside brackets"},
        PathCase{"index_too_big", "[0]", "$[9223372036854775808]",
                 "error: Use [0], [-1], [*] or ['key'] inside brackets"},
        PathCase{"double_sign", "[0]", "$[+-1]", "error: Use [0], [-1], [*] or ['key'] inside brackets"},
        PathCase{"bracket_without_close", "[0]", "$[0", "error: A '[' is never closed"},
        PathCase{"bracket_at_end", "[0]", "$[", "error: A '[' is never closed"},
        PathCase{"space_after_quote", kUsers, "$['a' ]", "error: Expected ']' after the key"},
        PathCase{"quote_never_closed", kUsers, "$['a", "error: A quoted key is never closed"},
        PathCase{"quoted_dotted_key", kUsers, "$['a.b']", R"("dotted")"},
        PathCase{"dots_are_steps", kUsers, "$.a.b", R"("nested")"},
        PathCase{"space_inside_name", kUsers, "$.a b", R"("spaced")"},
        PathCase{"text_after_bracket", "[0]", "$[0]x", "error: Unexpected 'x' in the path"},
        PathCase{"character_after_bracket_whole", "[0]", "$[0]é", "error: Unexpected 'é' in the path"},
        PathCase{"equivalent_key", R"({"é":1})", "$.e\xCC\x81", "1"}, PathCase{"missing_key", kUsers, "$.b", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JSONPathParse, MakesSteps) {
    auto steps = JSONPath::parse("$.a[0]..b[*]['c d'][-2]");
    ASSERT_TRUE(steps.ok());
    const std::vector<JSONPath::Step> expected{JSONPath::Step::key("a"),         JSONPath::Step::at(0),
                                               JSONPath::Step::descendants("b"), JSONPath::Step::wildcard(),
                                               JSONPath::Step::key("c d"),       JSONPath::Step::at(-2)};
    EXPECT_EQ(steps.value(), expected);
}

TEST(JSONPathQuery, AnswersNodesOfTheTreeItself) {
    auto root = JSONParser(R"({"a":[1]})").parseDocument();
    ASSERT_TRUE(root.ok());
    auto found = JSONPath::query("$.a", root.value());
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found.value().size(), 1u);
    EXPECT_EQ(found.value()[0], root.value()["a"]);
}

}  // namespace json_path_test
}  // namespace nimbril
