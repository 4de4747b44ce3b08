#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The text of a small kernel file (/proc reports a size of 0, so it is read to its end, up to
// `maxBytes`); none when it cannot be opened.
std::optional<std::string> readProcText(const std::filesystem::path& path, std::size_t maxBytes = 1 << 20);

// The unsigned decimal number at the start of `text` after blanks; none without digits or when
// it does not fit 64 bits.
std::optional<std::uint64_t> leadingNumber(std::string_view text);

// The value of a "Key:   1234 kB" line of /proc/meminfo or /proc/<pid>/status, in bytes; none
// without such a line.
std::optional<std::uint64_t> kibibyteField(std::string_view text, std::string_view key);

}  // namespace nimbril
