#include "app/platform/system_load/proc_memory.h"

#include <string>

#include "app/base/finite_decimal.h"
#include "app/base/text_pieces.h"
#include "app/platform/system_load/proc_text.h"

namespace nimbril {
namespace {

constexpr int kNormal = 1;
constexpr int kWarning = 2;
constexpr int kCritical = 4;

}  // namespace

std::optional<double> stallAverage10(std::string_view text, std::string_view kind) {
    for (const std::string_view line : nonEmptyPieces(text, '\n')) {
        if (line.size() <= kind.size() || line.substr(0, kind.size()) != kind || line[kind.size()] != ' ') continue;
        const std::size_t at = line.find("avg10=");
        if (at == std::string_view::npos) return std::nullopt;
        // The kernel writes a point whatever the locale Qt set at start, so not the C library's reader.
        return finiteDecimal(line.substr(at + 6, line.find(' ', at) - (at + 6)));
    }
    return std::nullopt;
}

MemInfo parseMemInfo(std::string_view text) {
    return MemInfo{kibibyteField(text, "MemTotal"), kibibyteField(text, "MemAvailable")};
}

MemInfo readMemInfo(const std::filesystem::path& procRoot) {
    const auto text = readProcText(procRoot / "meminfo");
    return text ? parseMemInfo(*text) : MemInfo{};
}

std::optional<std::uint64_t> memoryInUse(const MemInfo& info) {
    if (!info.total || !info.available) return std::nullopt;
    return *info.total > *info.available ? *info.total - *info.available : 0;
}

std::optional<int> pressureValueFromStalls(std::string_view pressureText) {
    const auto some = stallAverage10(pressureText, "some");
    if (!some) return std::nullopt;
    const double full = stallAverage10(pressureText, "full").value_or(0);
    if (full >= 5 || *some >= 40) return kCritical;
    if (*some >= 10) return kWarning;
    return kNormal;
}

std::optional<int> pressureValueFromMemInfo(const MemInfo& info) {
    if (!info.total || !info.available || *info.total == 0) return std::nullopt;
    const double share = static_cast<double>(*info.available) / static_cast<double>(*info.total);
    if (share < 0.05) return kCritical;
    if (share < 0.10) return kWarning;
    return kNormal;
}

std::optional<int> readPressureValue(const std::filesystem::path& procRoot) {
    if (const auto stalls = readProcText(procRoot / "pressure" / "memory"))
        if (const auto value = pressureValueFromStalls(*stalls)) return value;
    return pressureValueFromMemInfo(readMemInfo(procRoot));
}

}  // namespace nimbril
