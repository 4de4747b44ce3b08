#pragma once

#include <cstdint>

namespace nimbril {

// A source of 64 random bits at a time: a seeded generator where the answer must be the same on
// every run (filler text, the gallery's pictures), the system's secure source for secrets.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint64_t next() = 0;
};

// 2^64 mod `bound`: products whose low half falls below it are drawn again, so every answer of
// a bounded draw is equally likely.
constexpr std::uint64_t rejectionThreshold(std::uint64_t bound) { return bound == 0 ? 0 : (0 - bound) % bound; }

// A uniform draw in 0 … bound − 1 by multiplying and keeping the high half, with rejection
// (Lemire's method). The draws a text or password takes depend on this exact order. There is
// nothing to draw from below one: a bound of 0 gives 0 without a draw.
inline std::uint64_t boundedDraw(RandomSource& source, std::uint64_t bound) {
    if (bound == 0) return 0;
    __extension__ using Product = unsigned __int128;  // the compilers' own type for the full product
    const std::uint64_t threshold = rejectionThreshold(bound);
    for (;;) {
        const Product product = static_cast<Product>(source.next()) * bound;
        if (static_cast<std::uint64_t>(product) >= threshold) return static_cast<std::uint64_t>(product >> 64);
    }
}

}  // namespace nimbril
