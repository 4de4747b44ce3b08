#pragma once

#include <cstddef>
#include <string>

namespace nimbril {

// `byteCount` bytes from the system's secure random source, as lower-case hex digits.
std::string generateToken(std::size_t byteCount);

// A random (version 4) UUID in its standard upper-case form.
std::string makeUUID();

}  // namespace nimbril
