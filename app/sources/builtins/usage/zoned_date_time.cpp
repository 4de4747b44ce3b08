#include "app/sources/builtins/usage/zoned_date_time.h"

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its first fraction: the first point that a digit follows, and every digit
// after it.
std::string withoutFirstFraction(std::string_view text) {
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '.' || !isDigit(text[at + 1])) continue;
        std::size_t end = at + 1;
        while (end < text.size() && isDigit(text[end])) ++end;
        return std::string(text.substr(0, at)).append(text.substr(end));
    }
    return std::string(text);
}

}  // namespace

std::optional<double> zonedDateTime(std::string_view text) {
    const std::string bare = withoutFirstFraction(text);
    if (!hasStrictZone(bare)) return std::nullopt;
    return parseInternetDate(bare);
}

}  // namespace nimbril
