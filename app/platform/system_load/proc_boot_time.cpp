#include "app/platform/system_load/proc_boot_time.h"

#include "app/base/text_pieces.h"
#include "app/platform/system_load/proc_text.h"

namespace nimbril {

std::optional<double> parseBootTime(std::string_view statText) {
    constexpr std::string_view kKey = "btime ";
    for (const std::string_view line : nonEmptyPieces(statText, '\n')) {
        if (line.substr(0, kKey.size()) != kKey) continue;
        const auto seconds = leadingNumber(line.substr(kKey.size()));
        if (!seconds || *seconds < 1) return std::nullopt;
        return static_cast<double>(*seconds);
    }
    return std::nullopt;
}

std::optional<double> readBootTime(const std::filesystem::path& procRoot) {
    const auto text = readProcText(procRoot / "stat");
    if (!text) return std::nullopt;
    return parseBootTime(*text);
}

}  // namespace nimbril
