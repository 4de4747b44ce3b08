#pragma once

#include <cstdint>
#include <cstring>

namespace nimbril {

// Eight bytes of text looked at in one machine word, for scans that pass over long plain runs
// (a card's subtitle, a posted body) without a branch per byte. Each test is exact: true when,
// and only when, some byte of the word is so.
namespace byte_words {

inline constexpr std::size_t kSize = sizeof(std::uint64_t);
inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

inline std::uint64_t load(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, kSize);
    return word;
}

// Some byte is 0x80 or above.
constexpr bool anyHigh(std::uint64_t word) { return (word & kHighs) != 0; }

// Some byte is below `limit`, which is at most 0x80.
constexpr bool anyBelow(std::uint64_t word, unsigned char limit) {
    return ((word - kOnes * limit) & ~word & kHighs) != 0;
}

// Some byte equals `value`.
constexpr bool anyEqual(std::uint64_t word, unsigned char value) {
    const std::uint64_t x = word ^ (kOnes * value);
    return ((x - kOnes) & ~x & kHighs) != 0;
}

}  // namespace byte_words
}  // namespace nimbril
