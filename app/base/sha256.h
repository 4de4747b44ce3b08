#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// The 32 bytes of the SHA-256 digest of `bytes`.
std::string sha256Digest(std::string_view bytes);

}  // namespace nimbril
