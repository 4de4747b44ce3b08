#include "app/sources/builtins/usage/zoned_date_time.h"

#include <regex>
#include <string>

#include "app/model/vesk_date.h"

namespace nimbril {
namespace {

// Only "Z" or "±HH:MM" may follow the seconds once the fraction is gone.
bool hasStrictZone(const std::string& text) {
    constexpr std::size_t kWithZ = 20;       // 2025-06-01T12:00:00Z
    constexpr std::size_t kWithOffset = 25;  // 2025-06-01T12:00:00+02:00
    if (text.size() == kWithZ) return text.back() == 'Z';
    return text.size() == kWithOffset && (text[19] == '+' || text[19] == '-') && text[22] == ':';
}

}  // namespace

std::optional<double> zonedDateTime(std::string_view text) {
    static const std::regex kFraction(R"(\.\d+)");
    const std::string bare =
        std::regex_replace(std::string(text), kFraction, "", std::regex_constants::format_first_only);
    if (!hasStrictZone(bare)) return std::nullopt;
    return parseInternetDate(bare);
}

}  // namespace nimbril
