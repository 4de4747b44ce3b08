#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/platform/system_load/system_load.h"

namespace nimbril {

// The "cpuN" lines of a /proc/stat text, in order: user, nice, system with interrupts and
// stolen time, idle with time waiting for input, each cut to 32 bits like the counters the
// load rule expects. None when a cpuN line is malformed; an empty list without cpuN lines.
std::optional<std::vector<CPUTicks>> parseCPUTicks(std::string_view statText);

// The same from `<procRoot>/stat`; none when it cannot be read.
std::optional<std::vector<CPUTicks>> readCPUTicks(const std::filesystem::path& procRoot);

}  // namespace nimbril
