#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The local path a file address names: "file://" (or "file://localhost") followed by an
// absolute path with %XX escapes, or an absolute path as it stands. None for anything else,
// a bad escape or a path holding a NUL.
std::optional<std::filesystem::path> localPathOf(std::string_view address);

// The file address of an absolute path: "file://" and the path with every byte other than
// unreserved ones and "/" percent-encoded, so that localPathOf() gives the path back.
std::string fileAddressOf(const std::filesystem::path& path);

// The file addresses among dropped or pasted items, in order as read: "file:" addresses only
// (no bare paths, no other schemes), and one for each path once cleaned ("/a/./b/" is "/a/b").
std::vector<std::string> fileURLsOf(const std::vector<std::string>& items);

}  // namespace nimbril
