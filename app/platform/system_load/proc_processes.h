#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/system_load/system_load.h"

namespace nimbril {

// utime + stime of a /proc/<pid>/stat text, in clock ticks. The command name in parentheses
// may hold spaces and parentheses itself, so the fields are counted from its last ")".
std::optional<std::uint64_t> processTicks(std::string_view statText);

// Clock ticks as nanoseconds, without overflowing on the way; saturates at the 64-bit limit.
// A rate of 0 counts as 1.
std::uint64_t ticksToNanoseconds(std::uint64_t ticks, std::uint64_t ticksPerSecond);

// The executable of a process from the target of its "exe" link; a file replaced since it
// started ends in " (deleted)", which is not part of its name.
std::string executablePath(std::string linkTarget);

// Every process under `procRoot` whose executable can be read: the others (other users'
// processes, kernel threads, those that ended during the walk) are left out. Runs on any thread.
ProcessSnapshot readProcessSnapshot(const std::filesystem::path& procRoot, std::uint64_t ticksPerSecond);

}  // namespace nimbril
