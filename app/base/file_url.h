#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The local path a file address names: "file://" (or "file://localhost") followed by an
// absolute path with %XX escapes, or an absolute path as it stands. None for anything else,
// a bad escape or a path holding a NUL.
std::optional<std::filesystem::path> localPathOf(std::string_view address);

// The file address of an absolute path: "file://" and the path with every byte other than
// unreserved ones and "/" percent-encoded, so that localPathOf() gives the path back.
std::string fileAddressOf(const std::filesystem::path& path);

}  // namespace nimbril
