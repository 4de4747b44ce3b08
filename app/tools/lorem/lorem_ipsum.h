#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/kit/random_source.h"

namespace nimbril::LoremIpsum {

enum class Unit { paragraphs, sentences, words };

std::string_view rawValue(Unit unit);
std::optional<Unit> unitFromRawValue(std::string_view raw);
// "1 paragraph", "5 sentences", "50 words".
std::string counted(Unit unit, std::int64_t count);

// 157 lower-case Latin-looking words in alphabetical order; a draw of n picks the n-th.
extern const std::array<std::string_view, 157> vocabulary;
inline constexpr std::array<std::string_view, 8> classicWords = {"lorem", "ipsum",       "dolor",      "sit",
                                                                 "amet",  "consectetur", "adipiscing", "elit"};
inline constexpr std::string_view classicSentence = "Lorem ipsum dolor sit amet, consectetur adipiscing elit.";
// "lorem!" in ASCII, most significant byte first.
inline constexpr std::uint64_t seed = 0x6C6F72656D21;

// One sentence of 6 to 14 drawn words, with an occasional comma that never follows the first two
// or the last two words.
std::string sentence(RandomSource& random);
// `count` sentences, the first of them the classic one when asked for.
std::vector<std::string> sentences(std::int64_t count, bool startWithLorem, RandomSource& random);
// The filler text of a request: the same request always gives the same text. A count below 1
// counts as 1.
std::string generate(Unit unit, std::int64_t count, bool startWithLorem);

struct Stats {
    std::int64_t words = 0;
    std::int64_t characters = 0;  // user-perceived characters, spaces and line breaks included

    friend bool operator==(const Stats&, const Stats&) = default;
};
Stats stats(std::string_view text);

}  // namespace nimbril::LoremIpsum
