#include "cli/progress.h"

#include <cstdint>
#include <string>

#include "app/base/finite_decimal.h"
#include "app/base/whole_number.h"

namespace nimbril::vesk {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::size_t skipSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

struct Count {
    std::string_view done;
    std::string_view total;
};

// "<open>\s*(\d+)\s*/\s*(\d+)\s*<close>" at its first match.
std::optional<Count> bracketed(std::string_view s, char open, char close) {
    for (std::size_t start = 0; start < s.size(); ++start) {
        if (s[start] != open) continue;
        std::size_t i = skipSpace(s, start + 1);
        const std::size_t firstEnd = skipDigits(s, i);
        if (firstEnd == i) continue;
        const std::string_view done = s.substr(i, firstEnd - i);
        i = skipSpace(s, firstEnd);
        if (i >= s.size() || s[i] != '/') continue;
        i = skipSpace(s, i + 1);
        const std::size_t secondEnd = skipDigits(s, i);
        if (secondEnd == i) continue;
        const std::string_view total = s.substr(i, secondEnd - i);
        i = skipSpace(s, secondEnd);
        if (i >= s.size() || s[i] != close) continue;
        return Count{done, total};
    }
    return std::nullopt;
}

// "\]\s*(\d+)/(\d+)(?:$|[\s:,])" at its first match.
std::optional<Count> afterBracket(std::string_view s) {
    for (std::size_t start = 0; start < s.size(); ++start) {
        if (s[start] != ']') continue;
        std::size_t i = skipSpace(s, start + 1);
        const std::size_t firstEnd = skipDigits(s, i);
        if (firstEnd == i || firstEnd >= s.size() || s[firstEnd] != '/') continue;
        const std::size_t secondEnd = skipDigits(s, firstEnd + 1);
        if (secondEnd == firstEnd + 1) continue;
        if (secondEnd < s.size() && !isSpace(s[secondEnd]) && s[secondEnd] != ':' && s[secondEnd] != ',') continue;
        return Count{s.substr(i, firstEnd - i), s.substr(firstEnd + 1, secondEnd - firstEnd - 1)};
    }
    return std::nullopt;
}

std::optional<double> ratioOf(const std::optional<Count>& count) {
    if (!count) return std::nullopt;
    const auto done = naturalNumber<std::uint64_t>(count->done);
    const auto total = naturalNumber<std::uint64_t>(count->total);
    if (!done || !total) return std::nullopt;
    if (*total < 1 || *total > 10'000'000 || *done > *total) return std::nullopt;
    return static_cast<double>(*done) / static_cast<double>(*total);
}

}  // namespace

std::optional<double> percentOf(std::string_view s) {
    std::optional<double> counted;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!isDigit(s[i])) {
            ++i;
            continue;
        }
        // "(\d{1,3}(?:\.\d+)?) ?%": only the longest digit run of up to 3 can be followed by the sign.
        const std::size_t start = i;
        std::size_t end = start;
        while (end < s.size() && end - start < 3 && isDigit(s[end])) ++end;
        std::size_t numberEnd = end;
        if (numberEnd + 1 < s.size() && s[numberEnd] == '.' && isDigit(s[numberEnd + 1]))
            numberEnd = skipDigits(s, numberEnd + 1);
        std::size_t sign = numberEnd;
        if (sign < s.size() && s[sign] == ' ') ++sign;
        if (sign >= s.size() || s[sign] != '%') {
            i = start + 1;
            continue;
        }
        const std::size_t matchEnd = sign + 1;
        i = matchEnd;
        if (start > 0 && std::string_view(" [(:|=>#").find(s[start - 1]) == std::string_view::npos) continue;
        if (matchEnd < s.size() && std::string_view(" ])|,;.").find(s[matchEnd]) == std::string_view::npos) continue;
        const auto number = finiteDecimal(s.substr(start, numberEnd - start));
        if (!number || *number > 100) continue;
        if (counted && *counted != *number) return std::nullopt;
        counted = *number;
    }
    if (!counted) return std::nullopt;
    return *counted / 100;
}

std::optional<double> progressOf(std::string_view line) {
    if (auto percent = percentOf(line)) return percent;
    if (auto ratio = ratioOf(bracketed(line, '[', ']'))) return ratio;
    if (auto ratio = ratioOf(bracketed(line, '(', ')'))) return ratio;
    return ratioOf(afterBracket(line));
}

bool ProgressState::observe(std::string_view line) {
    const auto reading = progressOf(line);
    if (!reading) return false;
    if (!m_on) {
        if (!(m_seen && *reading > m_baseline)) {
            m_baseline = *reading;
            m_seen = true;
            return true;
        }
        m_on = true;
    }
    m_fraction = *reading;
    return true;
}

}  // namespace nimbril::vesk
