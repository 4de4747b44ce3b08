#include "app/tools/currency/currency_rates.h"

#include <charconv>
#include <cmath>
#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "app/base/finite_decimal.h"
#include "app/base/utf8.h"

namespace nimbril::CurrencyRates {
namespace {

constexpr const char* kBankZone = "Europe/Berlin";

std::optional<double> positiveDecimal(std::string_view text) {
    // Digits and points let through "1.2.3" and "."; only a complete, finite, positive number
    // counts, read with the file's point whatever decimal mark the desktop's locale has.
    const std::optional<double> value = finiteDecimal(text);
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

bool isQuote(char c) { return c == '"' || c == '\''; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The file is read by hand in one pass, never by a backtracking matcher: a bank's answer (or
// anything a network puts in its place) may hold megabytes of blanks or digits.
class Scanner {
public:
    explicit Scanner(std::string_view text, std::size_t at) : m_text(text), m_at(at) {}

    bool word(std::string_view expected) {
        if (m_text.substr(m_at, expected.size()) != expected) return false;
        m_at += expected.size();
        return true;
    }
    bool quote() { return one(isQuote); }
    // Exactly `count` characters that `accepted` takes.
    bool exactly(std::size_t count, bool (*accepted)(char)) {
        for (std::size_t i = 0; i < count; ++i)
            if (!one(accepted)) return false;
        return true;
    }
    // One or more characters that `accepted` takes, as long a run as there is.
    std::optional<std::string_view> run(bool (*accepted)(char)) {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && accepted(m_text[m_at])) ++m_at;
        if (m_at == start) return std::nullopt;
        return m_text.substr(start, m_at - start);
    }
    std::size_t at() const { return m_at; }

private:
    bool one(bool (*accepted)(char)) {
        if (m_at >= m_text.size() || !accepted(m_text[m_at])) return false;
        ++m_at;
        return true;
    }

    std::string_view m_text;
    std::size_t m_at;
};

// time="2026-12-15": the ten characters between the quotes.
std::optional<std::string_view> dayAt(std::string_view text, std::size_t at) {
    Scanner scan(text, at);
    if (!scan.word("time=") || !scan.quote()) return std::nullopt;
    const std::size_t start = scan.at();
    if (!scan.exactly(4, isDigit) || !scan.word("-") || !scan.exactly(2, isDigit) || !scan.word("-") ||
        !scan.exactly(2, isDigit) || !scan.quote())
        return std::nullopt;
    return text.substr(start, 10);
}

struct RatePair {
    std::string_view code;
    std::string_view rate;
};

// currency="USD" rate="1.05", with white space between the two.
std::optional<RatePair> pairAt(std::string_view text, std::size_t at) {
    Scanner scan(text, at);
    if (!scan.word("currency=") || !scan.quote()) return std::nullopt;
    const std::size_t code = scan.at();
    if (!scan.exactly(3, isCapital) || !scan.quote() || !scan.run(isBlank) || !scan.word("rate=") || !scan.quote())
        return std::nullopt;
    const auto rate = scan.run([](char c) { return isDigit(c) || c == '.'; });
    if (!rate || !scan.quote()) return std::nullopt;
    return RatePair{text.substr(code, 3), *rate};
}

}  // namespace

std::optional<Rates> parse(std::string_view text) {
    if (!isValidUtf8(text)) return std::nullopt;

    std::optional<std::string_view> day;
    for (std::size_t at = text.find("time="); !day && at != std::string_view::npos; at = text.find("time=", at + 1))
        day = dayAt(text, at);
    if (!day) return std::nullopt;

    Rates rates;
    rates.day = std::string(*day);
    rates.perEuro["EUR"] = 1.0;
    // Each "currency=" starts at most one pair, and the blanks after its code belong to it alone,
    // so the whole file is read a bounded number of times.
    for (std::size_t at = text.find("currency="); at != std::string_view::npos; at = text.find("currency=", at + 1)) {
        const auto pair = pairAt(text, at);
        if (!pair) continue;
        if (const auto rate = positiveDecimal(pair->rate)) rates.perEuro[std::string(pair->code)] = *rate;
    }
    if (rates.perEuro.size() < 2) return std::nullopt;
    return rates;
}

std::string Rates::dayText(const icu::Locale& locale) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat reader(icu::UnicodeString("yyyy-MM-dd"), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) return day;
    reader.adoptTimeZone(icu::TimeZone::createTimeZone(kBankZone));
    reader.setLenient(false);
    const icu::UnicodeString written = icu::UnicodeString::fromUTF8(day);
    icu::ParsePosition position(0);
    const UDate moment = reader.parse(written, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != written.length()) return day;

    std::unique_ptr<icu::DateFormat> writer(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
    if (!writer) return day;
    writer->adoptTimeZone(icu::TimeZone::createTimeZone(kBankZone));
    icu::UnicodeString shown;
    writer->format(moment, shown);
    std::string out;
    shown.toUTF8String(out);
    return out;
}

}  // namespace nimbril::CurrencyRates
