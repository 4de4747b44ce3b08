#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/base/result.h"
#include "app/platform/random/secure_random.h"
#include "app/tools/kit/random_source.h"
#include "app/tools/kit/split_mix64.h"

namespace nimbril {

// Draws from the system's secure random source, eight bytes a draw. When the source fails, the
// draws that follow only let the caller's loop come to an end: they are not secret, and the
// caller must ask `outcome()` and throw away whatever it made.
class SecureRandom final : public RandomSource {
public:
    using Bytes = std::function<Result<std::string, RandomError>(std::size_t)>;

    explicit SecureRandom(Bytes bytes = secureRandomBytes);

    std::uint64_t next() override;
    // Success while every draw so far came from the secure source; else the source's failure.
    const Result<void, RandomError>& outcome() const { return m_outcome; }

private:
    Bytes m_bytes;
    Result<void, RandomError> m_outcome;
    SplitMix64 m_standIn{0};
};

}  // namespace nimbril
