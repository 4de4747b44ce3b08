#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbril {
namespace json_parser_test {

JSONNode read(std::string_view text) {
    auto result = JSONParser(text).parseDocument();
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().description());
    return result.ok() ? result.value() : JSONNode();
}

std::string minified(const JSONNode& node) {
    std::string out;
    JSONDocument::write(node, out, std::nullopt);
    return out;
}

std::string formatted(const JSONNode& node) {
    std::string out;
    JSONDocument::write(node, out, "  ");
    return out;
}

struct ErrorCase {
    const char* name;
    std::string input;
    std::string message;
    std::int64_t line;
    std::int64_t column;
};

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class JSONParserErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JSONParserErrors, AreNamedAtTheirPlace) {
    const ErrorCase& c = GetParam();
    auto result = JSONParser(c.input).parseDocument();
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error().message, c.message) << c.name;
    EXPECT_EQ(result.error().line, c.line) << c.name;
    EXPECT_EQ(result.error().column, c.column) << c.name;
}

const std::string kCurly = "Curly quotes (“ ”) aren’t JSON: use straight quotes (\")";

INSTANTIATE_TEST_SUITE_P(
    Table, JSONParserErrors,
    ::testing::Values(
        ErrorCase{"empty", "", "There’s nothing to read yet", 1, 1},
        ErrorCase{"only_whitespace", "  \n", "There’s nothing to read yet", 2, 1},
        ErrorCase{"only_bom", "\xEF\xBB\xBF", "There’s nothing to read yet", 1, 2},
        ErrorCase{"bom_counts_one_column", "\xEF\xBB\xBFx", "Unexpected 'x'", 1, 2},
        ErrorCase{"trailing_comma_object", R"({"a":1,})", "Trailing comma before '}'", 1, 7},
        ErrorCase{"trailing_comma_array", "[1,2,]", "Trailing comma before ']'", 1, 5},
        ErrorCase{"missing_comma_members", R"({"a":1 "b":2})", "Missing ',' between properties", 1, 8},
        ErrorCase{"missing_comma_items", "[1 2]", "Expected ',' or ']' after an item, found '2'", 1, 4},
        ErrorCase{"bare_key", "{a:1}", "Property names need double quotes", 1, 2},
        ErrorCase{"single_quoted_key", "{'a':1}", "Property names need double quotes, not single quotes", 1, 2},
        ErrorCase{"number_key", "{1:2}", "Expected a property name in double quotes, found '1'", 1, 2},
        ErrorCase{"no_colon", R"({"a" 1})", "Expected ':' after the property name", 1, 6},
        ErrorCase{"bad_after_value", R"({"a":1]})", "Expected ',' or '}' after a value, found ']'", 1, 7},
        ErrorCase{"object_never_closed", "{", "The object is never closed; add a '}'", 1, 1},
        ErrorCase{"object_never_closed_after_value", "\n {\"a\":1", "The object is never closed; add a '}'", 2, 2},
        ErrorCase{"array_never_closed", "[1", "The array is never closed; add a ']'", 1, 1},
        ErrorCase{"ends_too_early", R"({"a":)", "The JSON ends too early", 1, 6},
        ErrorCase{"nan", "NaN", "NaN isn’t a JSON value; use null or a number", 1, 1},
        ErrorCase{"infinity", "Infinity", "Infinity isn’t a JSON value; use null or a number", 1, 1},
        ErrorCase{"undefined", "[undefined]", "undefined isn’t a JSON value; use null or a number", 1, 2},
        ErrorCase{"minus_infinity", "-Infinity", "Expected a digit after '-'", 1, 2},
        ErrorCase{"python_true", "True", "True isn’t JSON; use true", 1, 1},
        ErrorCase{"python_none", "None", "None isn’t JSON; use null", 1, 1},
        ErrorCase{"upper_false", "FALSE", "FALSE isn’t JSON; use false", 1, 1},
        ErrorCase{"nil", "nil", "nil isn’t JSON; use null", 1, 1},
        ErrorCase{"lower_nan", "nan", "Expected null here", 1, 1},
        ErrorCase{"tru", "tru", "Expected true here", 1, 1},
        ErrorCase{"trueish", "trueish", "Unexpected 'i' after the end of the JSON", 1, 5},
        ErrorCase{"line_comment", "// x\n1", "Comments aren’t allowed in JSON", 1, 1},
        ErrorCase{"block_comment", "[/* x */1]", "Comments aren’t allowed in JSON", 1, 2},
        ErrorCase{"comment_as_key", "{/* x */}", "Comments aren’t allowed in JSON", 1, 2},
        ErrorCase{"single_quotes", "'a'", "Strings need double quotes, not single quotes", 1, 1},
        ErrorCase{"curly_quotes", "“a”", kCurly, 1, 1},
        ErrorCase{"curly_key", "{‘a’:1}", kCurly, 1, 2},
        ErrorCase{"leading_zero", "01", "Numbers can’t have leading zeros", 1, 1},
        ErrorCase{"negative_leading_zero", "-01", "Numbers can’t have leading zeros", 1, 1},
        ErrorCase{"point_without_digit", "1.", "Expected a digit after '.'", 1, 3},
        ErrorCase{"exponent_without_digit", "1e", "Expected a digit in the exponent", 1, 3},
        ErrorCase{"exponent_sign_without_digit", "1e+", "Expected a digit in the exponent", 1, 4},
        ErrorCase{"plus", "+1", "Numbers must start with a digit or '-'", 1, 1},
        ErrorCase{"leading_point", ".5", "Numbers must start with a digit or '-'", 1, 1},
        ErrorCase{"hex_number", "0x1F", "Unexpected 'x' after the end of the JSON", 1, 2},
        ErrorCase{"raw_line_feed", "\"a\nb\"", "Line breaks inside a string must be escaped (\\n)", 1, 3},
        ErrorCase{"raw_tab", "\"a\tb\"", "Control characters inside a string must be escaped (\\n)", 1, 3},
        ErrorCase{"raw_carriage_return", "\"a\rb\"", "Control characters inside a string must be escaped (\\n)", 1, 3},
        ErrorCase{"string_never_closed", "[\"ab", "This string is never closed; add a '\"'", 1, 2},
        ErrorCase{"backslash_at_end", "\"ab\\", "This string is never closed", 1, 4},
        ErrorCase{"unknown_escape", R"("a\x")", "'\\x' isn’t a JSON escape", 1, 3},
        ErrorCase{"high_byte_escape", "\"\\\xE9\"", "'\\é' isn’t a JSON escape", 1, 2},
        ErrorCase{"short_unicode_escape", R"("\u12")", "A \\u escape needs four hex digits", 1, 2},
        ErrorCase{"non_hex_unicode_escape", R"("\u12G4")", "A \\u escape needs four hex digits", 1, 2},
        ErrorCase{"bad_second_surrogate_escape", R"("\uD83D\u12")", "A \\u escape needs four hex digits", 1, 8},
        ErrorCase{"nested_101", nested(101), "Nested more than 100 levels deep", 1, 101},
        ErrorCase{"nested_objects_101",
                  [] {
                      std::string s;
                      for (int i = 0; i < 101; ++i) s += "{\"a\":";
                      return s + "1" + std::string(101, '}');
                  }(),
                  "Nested more than 100 levels deep", 1, 501},
        ErrorCase{"column_counts_characters", "\"é\" x", "Unexpected 'x' after the end of the JSON", 1, 5},
        ErrorCase{"multibyte_shown_whole", "1 é", "Unexpected 'é' after the end of the JSON", 1, 3},
        ErrorCase{"unexpected_character", "@", "Unexpected '@'", 1, 1},
        ErrorCase{"second_line", "[1,\n  x]", "Unexpected 'x'", 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JSONParser, ErrorDescriptionNamesLineAndColumn) {
    auto result = JSONParser("").parseDocument();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().description(), "Line 1, column 1: There’s nothing to read yet");
}

TEST(JSONParser, AcceptsOneHundredLevels) {
    const JSONNode node = read(nested(100));
    EXPECT_EQ(minified(node), nested(100));
}

TEST(JSONParser, ReadsEveryKindOfValue) {
    const JSONNode node = read("\xEF\xBB\xBF {\"o\":{},\"a\":[true,false,null],\"s\":\"x\",\"n\":-1.5e3}");
    ASSERT_TRUE(node.isObject());
    ASSERT_EQ(node.members().size(), 4u);
    EXPECT_EQ(node.members()[0].value, JSONNode::object({}));
    EXPECT_EQ(node.members()[1].value,
              JSONNode::array({JSONNode::boolean(true), JSONNode::boolean(false), JSONNode::null()}));
    EXPECT_EQ(node.members()[2].value, JSONNode::string("x"));
    EXPECT_EQ(node.members()[3].value, JSONNode::number("-1.5e3"));
}

struct StringCase {
    const char* name;
    std::string input;
    std::string decoded;
};

class JSONStringDecoding : public ::testing::TestWithParam<StringCase> {};

TEST_P(JSONStringDecoding, ResolvesEscapes) {
    const JSONNode node = read(GetParam().input);
    ASSERT_EQ(node.kind(), JSONNode::Kind::string);
    EXPECT_EQ(node.text(), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONStringDecoding,
                         ::testing::Values(StringCase{"surrogate_pair", R"("\uD83D\uDE00")", "\U0001F600"},
                                           StringCase{"lone_high", R"("\uD83D")", "\uFFFD"},
                                           StringCase{"lone_high_then_text", R"("\uD83Dx")", "\uFFFDx"},
                                           StringCase{"lone_low", R"("\uDE00")", "\uFFFD"},
                                           StringCase{"high_then_not_low", R"("\uD83D\u0041")", "\uFFFD"},
                                           StringCase{"plain_escape", R"("\u00e9\u00E9")", "éé"},
                                           StringCase{"simple_escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
                                           StringCase{"invalid_utf8_replaced",
                                                      "\"a\xFF"
                                                      "b\"",
                                                      "a\uFFFDb"},
                                           StringCase{"raw_multibyte_kept", "\"日本\"", "日本"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    std::string input;
    std::string minified;
};

class JSONWriting : public ::testing::TestWithParam<WriteCase> {};

TEST_P(JSONWriting, WritesMinified) { EXPECT_EQ(minified(read(GetParam().input)), GetParam().minified); }

INSTANTIATE_TEST_SUITE_P(
    Table, JSONWriting,
    ::testing::Values(WriteCase{"numbers_verbatim", "[1.50, -0, 1E+2]", "[1.50,-0,1E+2]"},
                      WriteCase{"escaped_slash_bare", R"("a\/b")", R"("a/b")"},
                      WriteCase{"control_escaped_lower_hex", R"(["\u0001","\u001B"])", R"(["\u0001","\u001b"])"},
                      WriteCase{"short_escapes", R"("\b\f\n\r\t\"\\")", R"("\b\f\n\r\t\"\\")"},
                      WriteCase{"del_and_non_ascii_plain", R"("\u007f\u00e9")", "\"\x7F\xC3\xA9\""},
                      WriteCase{"duplicates_kept", R"({"a":1, "a" : 2})", R"({"a":1,"a":2})"},
                      WriteCase{"empty_containers", "[ {  }, [ ] ]", "[{},[]]"},
                      WriteCase{"literals", "[true,false,null]", "[true,false,null]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JSONWriting, FormatsWithTwoSpaces) {
    const std::string text = R"({"a":[1,{}],"b":"x\ty"})";
    const JSONNode node = read(text);
    EXPECT_EQ(formatted(node), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": \"x\\ty\"\n}");
    EXPECT_EQ(minified(node), text);
}

TEST(JSONWriting, FormatsAtADeeperLevel) {
    std::string out;
    JSONDocument::write(read("[1]"), out, "\t", 2);
    EXPECT_EQ(out, "[\n\t\t\t1\n\t\t]");
}

TEST(JSONDocument, SortsKeysStablyAtEveryDepth) {
    const JSONNode node = read(R"({"b":1,"a":[{"d":0,"c":1}],"b":2})");
    EXPECT_EQ(minified(node), R"({"b":1,"a":[{"d":0,"c":1}],"b":2})");
    EXPECT_EQ(minified(JSONDocument::sortingKeys(node)), R"({"a":[{"c":1,"d":0}],"b":1,"b":2})");
    EXPECT_EQ(node.objectCount(), 2u);
    ASSERT_NE(node["b"], nullptr);
    EXPECT_EQ(*node["b"], JSONNode::number("1"));
    EXPECT_EQ(node["z"], nullptr);
    EXPECT_EQ(read("[1]")["a"], nullptr);
}

TEST(JSONDocument, SortsByCodePoints) {
    EXPECT_EQ(minified(JSONDocument::sortingKeys(read(R"({"ä":1,"a":2,"B":3})"))), R"({"B":3,"a":2,"ä":1})");
}

TEST(JSONNode, EqualityIsStructural) {
    EXPECT_EQ(read(R"({"é":"é"})"), read("{\"e\xCC\x81\":\"e\xCC\x81\"}"));
    EXPECT_NE(read("1"), read("1.0"));
    EXPECT_NE(read(R"({"a":1,"b":2})"), read(R"({"b":2,"a":1})"));
    EXPECT_NE(read("[1]"), read("[1,1]"));
    EXPECT_NE(read("true"), read("false"));
    EXPECT_NE(read("null"), read("[]"));
    const JSONNode composed = read(R"({"é":1})");
    ASSERT_NE(composed["e\xCC\x81"], nullptr);
}

TEST(JSONNode, CountsObjectsThroughArrays) {
    EXPECT_EQ(read("[{},[{}],{\"a\":{}}]").objectCount(), 4u);
    EXPECT_EQ(read("[1,2]").objectCount(), 0u);
}

struct ExcerptCase {
    const char* name;
    std::string text;
    std::int64_t line;
    std::int64_t column;
    std::string excerpt;
};

class JSONExcerpt : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(JSONExcerpt, ShowsTheLinesWithACaret) {
    const ExcerptCase& c = GetParam();
    EXPECT_EQ(JSONDocument::excerpt(c.text, JSONSyntaxError{"x", c.line, c.column}, 1), c.excerpt);
}

std::string digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JSONExcerpt,
    ::testing::Values(ExcerptCase{"first_line", "{", 1, 1, "1 │ {\n  │ ^"},
                      ExcerptCase{"previous_line", "[1,\n  x]", 2, 3, "1 │ [1,\n2 │   x]\n  │   ^"},
                      ExcerptCase{"tabs_as_spaces", "\t\tx", 1, 3, "1 │   x\n  │   ^"},
                      ExcerptCase{"label_width", std::string(9, '\n') + "ab", 10, 2, " 9 │ \n10 │ ab\n   │  ^"},
                      ExcerptCase{"line_beyond_text", "a", 2, 1, ""}, ExcerptCase{"line_below_one", "a", 0, 1, ""},
                      ExcerptCase{"empty_last_line", "a\n", 2, 1, "1 │ a\n2 │ \n  │ ^"},
                      ExcerptCase{"long_lines_windowed", digits(200) + "\n" + digits(200) + "\n" + digits(200), 3, 70,
                                  "2 │ …" + digits(129).substr(9) + "\n3 │ …" + digits(129).substr(9) + "\n  │ " +
                                      std::string(61, ' ') + "^"},
                      ExcerptCase{"short_line_in_window_empty", "ab\n" + digits(100), 2, 80,
                                  "1 │ \n2 │ …" + digits(100).substr(19) + "\n  │ " + std::string(61, ' ') + "^"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JSONDocument, ExcerptOfAParseFailure) {
    const std::string text = "{";
    auto result = JSONParser(text).parseDocument();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().description(), "Line 1, column 1: The object is never closed; add a '}'");
    EXPECT_EQ(JSONDocument::excerpt(text, result.error(), 1), "1 │ {\n  │ ^");
}

TEST(JSONDocument, ReadWriteReadGivesTheSameTree) {
    const std::string text =
        R"({"a": [1, -0.5e-3, "\u00e9\n\t\"", {"x": null, "x": true}], "é": {}, "\u0001": [[], [false]]})";
    const JSONNode first = read(text);
    EXPECT_EQ(read(minified(first)), first);
    EXPECT_EQ(read(formatted(first)), first);
}

}  // namespace json_parser_test
}  // namespace nimbril
