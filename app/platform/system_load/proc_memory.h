#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace nimbril {

// The two lines of /proc/meminfo the memory card needs, in bytes.
struct MemInfo {
    std::optional<std::uint64_t> total;      // MemTotal
    std::optional<std::uint64_t> available;  // MemAvailable
};

MemInfo parseMemInfo(std::string_view text);
// Nothing is known when `<procRoot>/meminfo` cannot be read.
MemInfo readMemInfo(const std::filesystem::path& procRoot);

// Memory in use: total less available, never below 0; none unless both are known.
std::optional<std::uint64_t> memoryInUse(const MemInfo& info);

// The "avg10=" figure of the pressure line that starts with `kind` ("some" or "full"), read
// with a decimal point whatever the process's locale; none without such a line or figure.
std::optional<double> stallAverage10(std::string_view pressureText, std::string_view kind);
// The pressure level as the raw values 1 (normal), 2 (warning) and 4 (critical), from the
// kernel's pressure stall figures of /proc/pressure/memory. The thresholds are ours: "full
// avg10" at 5 or more, or "some avg10" at 40 or more, is critical; "some avg10" at 10 or more
// is a warning. None when the text has no "some" line.
std::optional<int> pressureValueFromStalls(std::string_view pressureText);
// Without stall figures: less than 5 % of memory available is critical, less than 10 % a
// warning. None when total or available is unknown or the total is 0.
std::optional<int> pressureValueFromMemInfo(const MemInfo& info);
// The stall figures when the kernel has them, else the share of available memory.
std::optional<int> readPressureValue(const std::filesystem::path& procRoot);

}  // namespace nimbril
