#include <gtest/gtest.h>

#include "app/model/json_text.h"

#include <cmath>
#include <string>

namespace nimbril {
namespace json_text_test {

using json = nlohmann::json;

// Equal values of equal number types all the way down: the library's == takes 1, 1u and 1.0
// for one another, and a reader that changed one into another would change what a card holds.
::testing::AssertionResult sameDocument(const json& a, const json& b) {
    if (a.is_discarded() != b.is_discarded())
        return ::testing::AssertionFailure() << "one reading refused the text, the other did not";
    if (a.type() != b.type()) return ::testing::AssertionFailure() << a.type_name() << " against " << b.type_name();
    switch (a.type()) {
        case json::value_t::object: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << "member counts differ";
            for (auto it = a.begin(); it != a.end(); ++it) {
                if (!b.contains(it.key())) return ::testing::AssertionFailure() << "no member " << it.key();
                if (auto same = sameDocument(*it, b.at(it.key())); !same) return same << " in " << it.key();
            }
            return ::testing::AssertionSuccess();
        }
        case json::value_t::array: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << "lengths differ";
            for (std::size_t i = 0; i < a.size(); ++i)
                if (auto same = sameDocument(a[i], b[i]); !same) return same << " at " << i;
            return ::testing::AssertionSuccess();
        }
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            // Bit for bit: -0.0 and 0.0 are told apart.
            if (std::signbit(x) != std::signbit(y) || !(x == y))
                return ::testing::AssertionFailure() << x << " against " << y;
            return ::testing::AssertionSuccess();
        }
        case json::value_t::discarded:
            return ::testing::AssertionSuccess();
        default:
            if (a != b) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
            return ::testing::AssertionSuccess();
    }
}

std::string nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST(JSONText, ReadsEveryTextAsTheLibraryDoes) {
    const std::string cases[] = {
        // Documents of every kind, with the space JSON allows.
        R"({"id":"bench","title":"Load test","state":"running","data":{"fraction":0.5},"subtitle":"xxxx"})",
        " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" : { } , \"c\" : [ ] } \n",
        "[true,false,null]",
        "\"just a string\"",
        "42",
        "{}",
        "[]",
        // Numbers: unsigned, signed and float kinds, the ends of 64 bits and just past them.
        "[0,-0,7,-7,0.0,-0.0,1.5,-1.5e3,2E-2,1e+2]",
        "[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]",
        "[9223372036854775807,9223372036854775808,123456789012345678901234567890]",
        "[1e400]",
        "[-1e400]",
        "[1e-400,4.9e-324,1.7976931348623157e308]",
        "[0.1,0.30000000000000004,3.141592653589793]",
        "01",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[1e+]",
        "[+1]",
        "[0x10]",
        "[NaN]",
        "[Infinity]",
        // Strings: escapes, surrogate pairs, lone surrogates, control characters.
        R"(["\"\\\/\b\f\n\r\t"])",
        R"(["\u0000\u001f\u00e9\u20AC\ud83d\ude00"])",
        R"(["\ud83d"])",
        R"(["\ud83dx"])",
        R"(["\ud83d\u0041"])",
        R"(["\ude00"])",
        R"(["\u12"])",
        R"(["\u12G4"])",
        R"(["\x41"])",
        "[\"tab\tinside\"]",
        "[\"line\nbreak\"]",
        "[\"delete \x7f is allowed\"]",
        "[\"unterminated]",
        // UTF-8: well formed, overlong, surrogates, beyond U+10FFFF, cut short.
        "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBB\xBF \xF4\x8F\xBF\xBF\"]",
        "[\"\xC0\x80\"]",
        "[\"\xC1\xBF\"]",
        "[\"\xE0\x80\x80\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF0\x80\x80\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "[\"\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"\xC3\"",
        // Literals and structure.
        "[tru]",
        "[truex]",
        "[nul]",
        "[1,]",
        "[,1]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "{'a':1}",
        "{\"a\":1}{\"b\":2}",
        "[1] x",
        "",
        "   ",
        std::string("[1]\0", 4),
        // Repeated keys, a byte-order mark, and nesting deeper than the direct path goes.
        R"({"a":1,"a":2})",
        R"({"a":{"b":1,"b":[2]},"c":3})",
        "\xEF\xBB\xBF{\"a\":1}",
        "\xEF\xBB{\"a\":1}",
        nested(64),
        nested(65),
        nested(300),
        "[" + nested(70) + ",{\"a\":1}]",
    };
    for (const std::string& text : cases)
        EXPECT_TRUE(sameDocument(parseJSONText(text), json::parse(text, nullptr, false))) << text;
}

TEST(JSONText, TextNestedBeyondTheLimitIsNotRead) {
    EXPECT_TRUE(parseJSONText(nested(300), 256).is_discarded());
    EXPECT_TRUE(parseJSONText(nested(10), 5).is_discarded());
    EXPECT_TRUE(parseJSONText(nested(5), 5).is_array());
    EXPECT_TRUE(parseJSONText(nested(60), 256).is_array());
    EXPECT_TRUE(sameDocument(parseJSONText(nested(200), 256), json::parse(nested(200), nullptr, false)));
    // Brackets inside strings are no nesting.
    EXPECT_TRUE(parseJSONText("[\"" + std::string(300, '[') + "\"]", 256).is_array());
}

TEST(JSONText, ReadsAMegabyteStringAndLongArrays) {
    const std::string big(1'000'000, 'x');
    const json text = parseJSONText("{\"subtitle\":\"" + big + "\"}");
    ASSERT_TRUE(text.is_object());
    EXPECT_EQ(text["subtitle"].get<std::string>(), big);

    std::string many = "[";
    for (int i = 0; i < 100'000; ++i) many += (i ? "," : "") + std::to_string(i - 50'000);
    many += "]";
    EXPECT_TRUE(sameDocument(parseJSONText(many), json::parse(many, nullptr, false)));
}

}  // namespace json_text_test
}  // namespace nimbril
