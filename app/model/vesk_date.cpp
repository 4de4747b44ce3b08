#include "app/model/vesk_date.h"

#include <cmath>
#include <cstdint>

namespace nimbril {

namespace {

constexpr double kMillisecondThreshold = 1e12;
constexpr int64_t kFirstWritable = -62135596800;  // 0001-01-01T00:00:00Z
constexpr int64_t kLastWritable = 253402300799;   // 9999-12-31T23:59:59Z

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64_t daysInMonth(int64_t y, int64_t m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    bool digits(int count, int64_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_text.size() || m_text[m_pos] < '0' || m_text[m_pos] > '9') return false;
            value = value * 10 + (m_text[m_pos++] - '0');
        }
        return true;
    }
    bool literal(char c) {
        if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool atEnd() const { return m_pos == m_text.size(); }
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    void skip() { ++m_pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

double dateFromNumber(double number) { return number > kMillisecondThreshold ? number / 1000.0 : number; }

std::optional<double> parseInternetDate(std::string_view text) {
    Cursor c(text);
    int64_t year, month, day, hour, minute, second;
    if (!c.digits(4, year) || !c.literal('-') || !c.digits(2, month) || !c.literal('-') || !c.digits(2, day))
        return std::nullopt;
    if (!c.literal('T') || !c.digits(2, hour) || !c.literal(':') || !c.digits(2, minute) || !c.literal(':') ||
        !c.digits(2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    double fraction = 0;
    if (c.peek() == '.') {
        c.skip();
        int64_t numerator = 0;
        double denominator = 1;
        int count = 0;
        while (c.peek() >= '0' && c.peek() <= '9') {
            if (count < 18) {  // digits past a nanosecond's billionth change nothing a double keeps
                numerator = numerator * 10 + (c.peek() - '0');
                denominator *= 10;
            }
            c.skip();
            ++count;
        }
        if (count == 0) return std::nullopt;
        fraction = static_cast<double>(numerator) / denominator;
    }

    int64_t offset = 0;
    if (c.literal('Z')) {
    } else if (c.peek() == '+' || c.peek() == '-') {
        const int64_t sign = c.peek() == '-' ? -1 : 1;
        c.skip();
        int64_t oh, om;
        if (!c.digits(2, oh)) return std::nullopt;
        c.literal(':');
        if (!c.digits(2, om) || oh > 23 || om > 59) return std::nullopt;
        offset = sign * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;
    }
    if (!c.atEnd()) return std::nullopt;

    const int64_t seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return static_cast<double>(seconds) + fraction;
}

std::string formatInternetDate(double secondsSince1970) {
    int64_t seconds = 0;
    if (std::isnan(secondsSince1970)) {
        seconds = 0;
    } else if (secondsSince1970 <= static_cast<double>(kFirstWritable)) {
        seconds = kFirstWritable;
    } else if (secondsSince1970 >= static_cast<double>(kLastWritable)) {
        seconds = kLastWritable;
    } else {
        seconds = static_cast<int64_t>(std::floor(secondsSince1970));
    }
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int64_t y, m, d;
    civilFromDays(days, y, m, d);
    // Years 1 to 9999 only (clamped above), so every field has a fixed width.
    char out[] = "0000-00-00T00:00:00Z";
    auto put = [&out](int at, int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, y, 4);
    put(5, m, 2);
    put(8, d, 2);
    put(11, rest / 3600, 2);
    put(14, rest / 60 % 60, 2);
    put(17, rest % 60, 2);
    return std::string(out, sizeof out - 1);
}

}  // namespace nimbril
