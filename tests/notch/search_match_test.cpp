#include "app/notch/search/search_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace search_match_test {

using Texts = std::vector<std::string>;

struct Case {
    const char* name;
    std::string query;
    Texts names, labels, others;
    std::optional<int> score;
};

TEST(SearchMatch, Table) {
    const std::string precomposed = "caf\u00e9";  // é as one scalar
    const std::string decomposed = "cafe\u0301";  // e and a combining acute accent
    const Case cases[] = {
        {"an empty query matches anything at the bottom", "", {}, {}, {}, 0},
        {"spaces are no words", "   ", {}, {}, {}, 0},
        {"empty groups of empty strings", "   ", {""}, {""}, {""}, 0},
        {"tabs, breaks and no-break spaces are no words", "\t\n\u00a0\u2003", {"x"}, {}, {}, 0},
        {"a name begins with the word", "Bat", {"Battery"}, {}, {}, 3},
        {"words must begin, not contain", "tery", {"Battery"}, {}, {}, std::nullopt},
        {"no name begins with the first word", "low bat", {"Battery low"}, {}, {}, 2},
        {"a name begins with the first word", "bat low", {"Battery low"}, {}, {}, 3},
        {"the second name can begin with it", "low", {"Battery", "Low power"}, {}, {}, 3},
        {"a two-letter word reaches labels", "po", {"Battery"}, {"Power"}, {}, 1},
        {"a one-letter word never reaches labels", "p", {"Battery"}, {"Power"}, {}, std::nullopt},
        {"a three-letter word reaches others", "pow", {"Battery"}, {}, {"Power saving"}, 1},
        {"a two-letter word never reaches others", "po", {"Battery"}, {}, {"Power saving"}, std::nullopt},
        {"a label match drops the tier although a name begins", "bat po", {"Battery"}, {"Power"}, {}, 1},
        {"a later name word does not raise the tier again", "po bat", {"Battery"}, {"Power"}, {}, 1},
        {"the tier-3 test alone is no match", "bat zzz", {"Battery"}, {}, {}, std::nullopt},
        {"punctuation in a query word never matches", "wi-fi", {"Wi-Fi"}, {}, {}, std::nullopt},
        {"e-mail", "e-mail", {"E-mail"}, {}, {}, std::nullopt},
        {"a+b", "a+b", {"a+b"}, {}, {}, std::nullopt},
        {"words either side of punctuation", "wi fi", {"Wi-Fi"}, {}, {}, 3},
        {"numbers are word characters", "2fa", {"2FA codes"}, {}, {}, 3},
        {"other numerals are too", "\u2168", {"\u2168 chapter"}, {}, {}, 3},
        {"case does not matter", "JSON", {"json tool"}, {}, {}, 3},
        {"full lower-case mapping", "i\u0307", {"\u0130stanbul"}, {}, {}, 3},
        {"letters of any script", "\u043f\u0440\u0438", {"\u041f\u0440\u0438\u0432\u0435\u0442"}, {}, {}, 3},
        {"emoji separate words, yet the name begins with one", "cof", {"\u2615coffee"}, {}, {}, 2},
        {"a decomposed query matches a precomposed name", decomposed, {precomposed}, {}, {}, 3},
        {"a precomposed query matches a decomposed name", precomposed, {decomposed}, {}, {}, 3},
        {"an accent is not folded away", "e", {"\u00e9t\u00e9"}, {}, {}, std::nullopt},
        {"nor added", "\u00e9", {"ete"}, {}, {}, std::nullopt},
        {"e and an accent is one character: it reaches names", "e\u0301", {"\u00e9t\u00e9"}, {}, {}, 3},
        {"but not labels", "e\u0301", {"x"}, {"\u00e9t\u00e9"}, {}, std::nullopt},
        {"two characters reach labels", "ca", {"x"}, {precomposed}, {}, 1},
        {"a longer word matches only to its end", "cafes", {precomposed}, {}, {}, std::nullopt},
        {"every word must be satisfied", "bat bat", {"Battery"}, {}, {}, 3},
        {"an empty string contributes no words", "bat", {"", "Battery"}, {""}, {""}, 3},
        {"a group of empty strings is no group", "pow", {""}, {""}, {""}, std::nullopt},
        {"words from several strings of a group", "sav bat", {"Battery"}, {}, {"x", "Power saving"}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SearchMatch::score(c.query, c.names, c.labels, c.others), c.score) << c.name;
}

// ASCII queries over ASCII text are matched in place, without cutting texts into characters. A
// text of other scripts beside them, which no ASCII word can begin, sends the same match the long
// way: both must give the same tier.
TEST(SearchMatch, AsciiTextMatchesAsItWouldBesideAnyOther) {
    const Case cases[] = {
        {"a name begins with the word", "bat", {"Battery"}, {}, {}, 3},
        {"upper case in the query", "BAT", {"battery"}, {}, {}, 3},
        {"the last word of a text", "low", {"Battery is low"}, {}, {}, 2},
        {"a query longer than the word", "battery2", {"Battery"}, {}, {}, std::nullopt},
        {"a word runs on into digits", "bat", {"x 2battery bat9"}, {}, {}, 2},
        {"digits begin words", "2f", {"x 2FA"}, {}, {}, 2},
        {"punctuation in a query word", "wi-fi", {"Wi-Fi"}, {}, {}, std::nullopt},
        {"words either side of punctuation", "wi fi", {"Wi-Fi"}, {}, {}, 3},
        {"a break before a word", "two", {"one\r\ntwo"}, {}, {}, 2},
        {"a name beginning with a break", "x", {"\r\nx"}, {}, {}, 2},
        {"labels from two letters", "po", {"Battery"}, {"x", "Power"}, {}, 1},
        {"no labels for one letter", "p", {"Battery"}, {"Power"}, {}, std::nullopt},
        {"others from three letters", "sav", {"Battery"}, {}, {"Power saving"}, 1},
        {"no others for two letters", "sa", {"Battery"}, {}, {"Power saving"}, std::nullopt},
        {"several words, each somewhere", "bat sav po", {"Battery"}, {"Power"}, {"saving"}, 1},
        {"a word found nowhere", "bat zzz", {"Battery"}, {"zz"}, {"zz"}, std::nullopt},
        {"a word inside another", "ter", {"Battery"}, {}, {"Battery"}, std::nullopt},
        {"the second name begins with it", "low", {"Battery", "Low power"}, {}, {}, 3},
        {"empty texts", "bat", {"", "Battery"}, {""}, {""}, 3},
        {"a symbol query", "+", {"a + b"}, {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchMatch::score(c.query, c.names, c.labels, c.others), c.score) << c.name;
        Texts others = c.others;
        others.push_back("\u00e9t\u00e9 \u4e16\u754c");
        EXPECT_EQ(SearchMatch::score(c.query, c.names, c.labels, others), c.score) << c.name << ", beside other text";
        const SearchMatch::PreparedQuery prepared(c.query);
        EXPECT_EQ(SearchMatch::score(prepared, c.names, c.labels, c.others), c.score) << c.name << ", read once";
    }
}

}  // namespace search_match_test
}  // namespace nimbril
