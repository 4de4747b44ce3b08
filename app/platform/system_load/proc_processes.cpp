#include "app/platform/system_load/proc_processes.h"

#include <limits>
#include <system_error>

#include "app/platform/system_load/proc_text.h"

namespace nimbril {
namespace {

// After the command's ")" come the state (field 3) and then fields 4 onwards; utime and
// stime are fields 14 and 15.
constexpr int kFieldsBeforeUtime = 11;

std::optional<std::int32_t> processID(const std::string& name) {
    if (name.empty() || name.size() > 10) return std::nullopt;
    const auto value = leadingNumber(name);
    if (!value || std::to_string(*value) != name || *value < 1 ||
        *value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

}  // namespace

std::optional<std::uint64_t> processTicks(std::string_view statText) {
    const std::size_t close = statText.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = statText.substr(close + 1);
    std::size_t at = 0;
    // Skip the state and the fields up to utime: each is a blank and a word.
    for (int i = 0; i < kFieldsBeforeUtime; ++i) {
        at = rest.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return std::nullopt;
        at = rest.find(' ', at);
        if (at == std::string_view::npos) return std::nullopt;
    }
    const auto utime = leadingNumber(rest.substr(at));
    if (!utime) return std::nullopt;
    at = rest.find(' ', rest.find_first_not_of(' ', at));
    if (at == std::string_view::npos) return std::nullopt;
    const auto stime = leadingNumber(rest.substr(at));
    if (!stime || *utime > std::numeric_limits<std::uint64_t>::max() - *stime) return std::nullopt;
    return *utime + *stime;
}

std::uint64_t ticksToNanoseconds(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
    constexpr std::uint64_t kPerSecond = 1'000'000'000;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    if (ticksPerSecond == 0) ticksPerSecond = 1;
    const std::uint64_t seconds = ticks / ticksPerSecond;
    const std::uint64_t rest = ticks % ticksPerSecond;
    if (seconds > kMax / kPerSecond) return kMax;
    // rest < ticksPerSecond, so rest × 10^9 overflows only for rates above 1.8 × 10^10.
    const std::uint64_t fraction = rest <= kMax / kPerSecond
                                       ? rest * kPerSecond / ticksPerSecond
                                       : static_cast<std::uint64_t>(static_cast<long double>(rest) * kPerSecond /
                                                                    static_cast<long double>(ticksPerSecond));
    const std::uint64_t whole = seconds * kPerSecond;
    return whole > kMax - fraction ? kMax : whole + fraction;
}

std::string executablePath(std::string linkTarget) {
    constexpr std::string_view kDeleted = " (deleted)";
    if (linkTarget.size() > kDeleted.size() &&
        std::string_view(linkTarget).substr(linkTarget.size() - kDeleted.size()) == kDeleted)
        linkTarget.resize(linkTarget.size() - kDeleted.size());
    return linkTarget;
}

ProcessSnapshot readProcessSnapshot(const std::filesystem::path& procRoot, std::uint64_t ticksPerSecond) {
    ProcessSnapshot snapshot;
    std::error_code error;
    // Processes come and go during the walk; the iterator is stepped without exceptions.
    for (std::filesystem::directory_iterator entries(procRoot, error), end; !error && entries != end;
         entries.increment(error)) {
        const auto& entry = *entries;
        const auto pid = processID(entry.path().filename().string());
        if (!pid) continue;
        std::error_code linkError;
        const auto target = std::filesystem::read_symlink(entry.path() / "exe", linkError);
        if (linkError || target.empty()) continue;
        const auto stat = readProcText(entry.path() / "stat", 4096);
        const auto ticks = stat ? processTicks(*stat) : std::nullopt;
        if (!ticks) continue;
        const auto status = readProcText(entry.path() / "status", 64 * 1024);
        snapshot[*pid] = ProcessUsage{executablePath(target.string()), ticksToNanoseconds(*ticks, ticksPerSecond),
                                      status ? kibibyteField(*status, "VmRSS").value_or(0) : 0};
    }
    return snapshot;
}

}  // namespace nimbril
