#include "app/sources/builtins/system/cpu_load.h"

#include <algorithm>
#include <cstdint>

namespace nimbril {

double CPUUsage::load() const { return std::min(user + system, 1.0); }

std::optional<CPUUsage> cpuUsage(const std::vector<CPUTicks>& before, const std::vector<CPUTicks>& after) {
    if (before.empty() || before.size() != after.size()) return std::nullopt;
    // Unsigned 32-bit subtraction is the modular difference.
    const auto delta = [](std::uint32_t from, std::uint32_t to) { return std::uint64_t{std::uint32_t(to - from)}; };
    std::uint64_t busy = 0;
    std::uint64_t system = 0;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint64_t user = delta(before[i].user, after[i].user) + delta(before[i].nice, after[i].nice);
        const std::uint64_t sys = delta(before[i].system, after[i].system);
        busy += user;
        system += sys;
        total += user + sys + delta(before[i].idle, after[i].idle);
    }
    if (total == 0) return std::nullopt;
    return CPUUsage{static_cast<double>(busy) / static_cast<double>(total),
                    static_cast<double>(system) / static_cast<double>(total)};
}

}  // namespace nimbril
