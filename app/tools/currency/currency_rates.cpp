#include "app/tools/currency/currency_rates.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <regex>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "app/base/utf8.h"

namespace nimbril::CurrencyRates {
namespace {

constexpr const char* kBankZone = "Europe/Berlin";

std::optional<double> positiveDecimal(const std::string& text) {
    // The pattern lets through "1.2.3" and "."; only a complete, finite, positive number counts.
    // from_chars reads the file's point whatever decimal mark the desktop's locale has.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<Rates> parse(std::string_view bytes) {
    if (!isValidUtf8(bytes)) return std::nullopt;
    const std::string text(bytes);

    static const std::regex dayPattern(R"(time=["'](\d{4}-\d{2}-\d{2})["'])");
    std::smatch day;
    if (!std::regex_search(text, day, dayPattern)) return std::nullopt;

    Rates rates;
    rates.day = day[1].str();
    rates.perEuro["EUR"] = 1.0;
    static const std::regex ratePattern(R"(currency=["']([A-Z]{3})["']\s+rate=["']([0-9.]+)["'])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ratePattern); it != std::sregex_iterator(); ++it) {
        if (const auto rate = positiveDecimal((*it)[2].str())) rates.perEuro[(*it)[1].str()] = *rate;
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
