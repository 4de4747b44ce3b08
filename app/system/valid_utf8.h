#pragma once

#include <string_view>

namespace nimbril {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or stray bytes).
bool isValidUtf8(std::string_view bytes);

}  // namespace nimbril
