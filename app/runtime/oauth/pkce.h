#pragma once

#include "app/base/result.h"
#include "app/platform/random/secure_random.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nimbril {

// Draws raw secure random bytes; injected so a failing source can be played.
using RandomBytesSource = std::function<Result<std::string, RandomError>(std::size_t)>;

// The proof of possession of a browser sign-in (S256): random tokens for the verifier and the
// state, and the challenge the provider checks the verifier against.
namespace PKCE {

// `bytes` random bytes as unpadded Base64url: 32 bytes give 43 characters, 16 give 22, 6 give 8.
Result<std::string, RandomError> randomToken(std::size_t bytes, const RandomBytesSource& source);

// The unpadded Base64url SHA-256 digest of the verifier's bytes: 43 characters.
std::string challenge(std::string_view verifier);

}  // namespace PKCE

}  // namespace nimbril
