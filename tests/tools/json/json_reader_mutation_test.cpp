#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace nimbril {
namespace json_reader_mutation_test {

// Every text either reads, and then reads back equal from both of its written forms, or fails
// at a place inside the text (or just after its end).
void checkText(const std::string& text) {
    auto result = JSONParser(text).parseDocument();
    if (!result.ok()) {
        const JSONSyntaxError& error = result.error();
        ASSERT_FALSE(error.message.empty()) << text;
        const auto lines = static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        ASSERT_GE(error.line, 1) << text;
        ASSERT_LE(error.line, lines) << text;
        ASSERT_GE(error.column, 1) << text;
        ASSERT_LE(error.column, static_cast<std::int64_t>(text.size()) + 1) << text;
        ASSERT_FALSE(JSONDocument::excerpt(text, error, 1).empty()) << text;
        return;
    }
    for (const auto& indent : {std::optional<std::string_view>(), std::optional<std::string_view>("  ")}) {
        std::string written;
        JSONDocument::write(result.value(), written, indent);
        auto again = JSONParser(written).parseDocument();
        ASSERT_TRUE(again.ok()) << text << " → " << written;
        ASSERT_EQ(again.value(), result.value()) << text << " → " << written;
        std::string rewritten;
        JSONDocument::write(again.value(), rewritten, indent);
        ASSERT_EQ(rewritten, written) << text;
    }
}

const std::vector<std::string> kSeeds = {
    R"({"a":[1,-0.5e-3,"\u00e9\n\t\"",{"x":null,"x":true}],"é":{},"\u0001":[[],[false]]})",
    R"(["\uD83D\uDE00","\uD83D\u0041","\uDE00x","a\/b\\c",1E+2,-0,0.0])",
    "[[[[[[[[[[{\"k\":[[[[\"deep\"]]]]}]]]]]]]]]]",
    "\xEF\xBB\xBF {\"b\" : 1 ,\r\n \"a\" :\t2 }",
    "\"\xC3\xA9\xE2\x80\x98\xF0\x9F\x98\x80\xFF\"",
};

// Bytes that matter to the grammar, so mutations reach the interesting paths often.
const std::string kAlphabet = "{}[]:,\"\\/ \t\r\n-+.eE0123456789tfnulrsaxTNI'\xE2\x80\x9C\xEF\xBB\xBF\xFF\x01";

TEST(JSONReaderMutations, NeverCrashAndAlwaysPlaceTheirErrors) {
    std::mt19937 random(20261218);  // fixed, so a failure repeats
    for (const std::string& seed : kSeeds) {
        checkText(seed);
        for (int round = 0; round < 600; ++round) {
            std::string text = seed;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
                const char byte = kAlphabet[random() % kAlphabet.size()];
                switch (random() % 3) {
                    case 0:
                        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte);
                        break;
                    case 1:
                        if (at < text.size()) text.erase(at, 1);
                        break;
                    default:
                        if (at < text.size()) text[at] = byte;
                        break;
                }
            }
            checkText(text);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(JSONReaderMutations, EveryPrefixFailsInPlace) {
    for (const std::string& seed : kSeeds) {
        for (std::size_t length = 0; length <= seed.size(); ++length) {
            checkText(seed.substr(0, length));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(JSONReaderMutations, NestingFarPastTheLimitIsRefusedWithoutRecursing) {
    for (const char* open : {"[", "{\"a\":"}) {
        std::string text;
        for (int i = 0; i < 200000; ++i) text += open;
        auto result = JSONParser(text).parseDocument();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().message, "Nested more than 100 levels deep");
    }
}

}  // namespace json_reader_mutation_test
}  // namespace nimbril
