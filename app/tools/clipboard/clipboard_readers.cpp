#include "app/tools/clipboard/clipboard_readers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "app/base/text_trim.h"
#include "app/base/utf8.h"

namespace nimbril::ClipboardReaders {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int sextet(char c, bool urlSafe) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (isDigit(c)) return c - '0' + 52;
    if (c == (urlSafe ? '-' : '+')) return 62;
    if (c == (urlSafe ? '_' : '/')) return 63;
    return -1;
}

// Unpadded Base64URL to bytes; none for a character outside the alphabet or a stray last one.
std::optional<std::string> base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = sextet(c, true);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::optional<nlohmann::json> jsonObject(std::string_view part) {
    const auto bytes = base64UrlDecode(part);
    if (!bytes) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// Reads `count` digits at `pos` as a number.
std::optional<int> number(std::string_view text, std::size_t& pos, std::size_t count) {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isDigit(text[pos + i])) return std::nullopt;
        value = value * 10 + (text[pos + i] - '0');
    }
    pos += count;
    return value;
}

bool take(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

bool looksLikeCurl(std::string_view text) {
    text = trimmedWhiteSpace(text);
    if (text.size() < 5 || text.substr(0, 4) != "curl") return false;
    std::size_t pos = 4;
    return isWhiteSpace(decodeUtf8(text, pos));
}

std::optional<nlohmann::json> jwtHeader(std::string_view token) {
    const auto first = token.find('.');
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return std::nullopt;
    auto header = jsonObject(token.substr(0, first));
    if (!header || !jsonObject(token.substr(first + 1, second - first - 1))) return std::nullopt;
    return header;
}

std::optional<double> unixSeconds(std::string_view text, int& digits) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > 19) return std::nullopt;
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    for (const char c : whole)
        if (!isDigit(c)) return std::nullopt;
    for (const char c : fraction)
        if (!isDigit(c)) return std::nullopt;
    digits = static_cast<int>(whole.size());
    // Digits and one point only, read the same under a decimal-comma locale.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const int scale = digits >= 19 ? 9 : digits >= 16 ? 6 : digits >= 13 ? 3 : 0;
    return value / std::pow(10.0, scale);
}

std::optional<double> iso8601Seconds(std::string_view text) {
    std::size_t pos = 0;
    const auto year = number(text, pos, 4);
    if (!year || !take(text, pos, '-')) return std::nullopt;
    const auto month = number(text, pos, 2);
    if (!month || *month < 1 || *month > 12 || !take(text, pos, '-')) return std::nullopt;
    const auto day = number(text, pos, 2);
    if (!day || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    if (!take(text, pos, 'T') && !take(text, pos, 't') && !take(text, pos, ' ')) return std::nullopt;
    const auto hour = number(text, pos, 2);
    if (!hour || *hour > 23 || !take(text, pos, ':')) return std::nullopt;
    const auto minute = number(text, pos, 2);
    if (!minute || *minute > 59) return std::nullopt;
    double seconds = 0;
    if (take(text, pos, ':')) {
        const auto whole = number(text, pos, 2);
        if (!whole || *whole > 60) return std::nullopt;
        seconds = *whole;
        if (take(text, pos, '.') || take(text, pos, ',')) {
            double place = 0.1;
            const std::size_t start = pos;
            for (; pos < text.size() && isDigit(text[pos]); ++pos, place /= 10) seconds += (text[pos] - '0') * place;
            if (pos == start) return std::nullopt;
        }
    }
    int offset = 0;
    if (take(text, pos, 'Z') || take(text, pos, 'z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        const auto hours = number(text, pos, 2);
        if (!hours || *hours > 23) return std::nullopt;
        take(text, pos, ':');
        int minutes = 0;
        if (pos < text.size()) {
            const auto read = number(text, pos, 2);
            if (!read || *read > 59) return std::nullopt;
            minutes = *read;
        }
        offset = sign * (*hours * 3600 + minutes * 60);
    }
    if (pos != text.size()) return std::nullopt;
    const long long days = daysFromCivil(*year, *month, *day);
    return static_cast<double>(days) * 86400 + *hour * 3600 + *minute * 60 + seconds - offset;
}

bool looksBase64(std::string_view text) {
    const std::size_t length = text.size();
    while (text.ends_with('=')) text.remove_suffix(1);
    const std::size_t padding = length - text.size();
    if (text.empty() || padding > 2 || (padding > 0 && length % 4 != 0)) return false;
    bool standard = true;
    bool urlSafe = true;
    for (std::size_t i = 0; i < text.size() && (standard || urlSafe); ++i) {
        standard = standard && sextet(text[i], false) >= 0;
        urlSafe = urlSafe && sextet(text[i], true) >= 0;
    }
    return (standard || urlSafe) && text.size() % 4 != 1;
}

}  // namespace nimbril::ClipboardReaders
