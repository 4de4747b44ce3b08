#include "app/platform/system_load/proc_cpu_ticks.h"

#include <array>

#include "app/base/text_pieces.h"
#include "app/platform/system_load/proc_text.h"

namespace nimbril {
namespace {

// user nice system idle iowait irq softirq steal: the columns the load rule uses.
constexpr std::size_t kColumns = 8;

bool isProcessorLine(std::string_view line) {
    return line.size() > 3 && line.substr(0, 3) == "cpu" && line[3] >= '0' && line[3] <= '9';
}

std::optional<std::array<std::uint64_t, kColumns>> columns(std::string_view line) {
    std::array<std::uint64_t, kColumns> values{};
    std::size_t at = line.find(' ');
    for (std::size_t i = 0; i < kColumns; ++i) {
        if (at == std::string_view::npos) {
            // Kernels before 2.6.11 lacked steal time; anything shorter than idle is broken.
            if (i < 4) return std::nullopt;
            break;
        }
        const auto value = leadingNumber(line.substr(at));
        if (!value) return std::nullopt;
        values[i] = *value;
        at = line.find_first_not_of(' ', at);
        at = line.find(' ', at);
    }
    return values;
}

std::uint32_t low32(std::uint64_t value) { return static_cast<std::uint32_t>(value & 0xffffffffu); }

}  // namespace

std::optional<std::vector<CPUTicks>> parseCPUTicks(std::string_view statText) {
    std::vector<CPUTicks> processors;
    for (const std::string_view line : nonEmptyPieces(statText, '\n')) {
        if (!isProcessorLine(line)) continue;
        const auto c = columns(line);
        if (!c) return std::nullopt;
        const auto& [user, nice, system, idle, iowait, irq, softirq, steal] = *c;
        // Sums wrap like the kernel's own counters would at 32 bits.
        processors.push_back(
            CPUTicks{low32(user), low32(system + irq + softirq + steal), low32(idle + iowait), low32(nice)});
    }
    return processors;
}

std::optional<std::vector<CPUTicks>> readCPUTicks(const std::filesystem::path& procRoot) {
    const auto text = readProcText(procRoot / "stat");
    if (!text) return std::nullopt;
    return parseCPUTicks(*text);
}

}  // namespace nimbril
