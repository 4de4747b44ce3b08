#pragma once

#include <cstdint>

#include "app/tools/kit/random_source.h"

namespace nimbril {

// The published SplitMix64 generator: one 64-bit state, the same sequence for the same seed.
class SplitMix64 final : public RandomSource {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() override {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

}  // namespace nimbril
