#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace nimbril {

// The local path a file address names: "file://" (or "file://localhost") followed by an
// absolute path with %XX escapes, or an absolute path as it stands. None for anything else,
// a bad escape or a path holding a NUL.
std::optional<std::filesystem::path> localPathOf(std::string_view address);

}  // namespace nimbril
