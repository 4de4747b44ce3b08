#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace nimbril {

// When the computer last started, in seconds since 1970: the "btime" line of a /proc/stat text.
// None without the line or when it reads under 1.
std::optional<double> parseBootTime(std::string_view statText);

// The same from `<procRoot>/stat`.
std::optional<double> readBootTime(const std::filesystem::path& procRoot);

}  // namespace nimbril
