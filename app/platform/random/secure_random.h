#pragma once

#include <cstddef>
#include <string>

#include "app/base/result.h"

namespace nimbril {

// Why the system's secure random source gave nothing.
struct RandomError {
    int errorNumber = 0;
    std::string description() const;
};

// `byteCount` raw bytes from the system's secure random source, or why there are none.
Result<std::string, RandomError> secureRandomBytes(std::size_t byteCount);

// `byteCount` bytes from the system's secure random source, as lower-case hex digits; stops
// the process when the source fails.
std::string generateToken(std::size_t byteCount);

// A random (version 4) UUID in its standard upper-case form.
std::string makeUUID();

}  // namespace nimbril
