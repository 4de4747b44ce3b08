#include "app/runtime/oauth/pkce.h"

#include "app/base/base64.h"
#include "app/base/sha256.h"

namespace nimbril::PKCE {

Result<std::string, RandomError> randomToken(std::size_t bytes, const RandomBytesSource& source) {
    auto drawn = source(bytes);
    if (!drawn.ok()) return drawn.error();
    return base64UrlEncodeUnpadded(drawn.value());
}

std::string challenge(std::string_view verifier) { return base64UrlEncodeUnpadded(sha256Digest(verifier)); }

}  // namespace nimbril::PKCE
