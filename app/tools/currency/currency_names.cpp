#include "app/tools/currency/currency_names.h"

#include <algorithm>
#include <utility>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "app/base/text_trim.h"

namespace nimbril::CurrencyRates {
namespace {

// Matched exactly, case and all: "Fr" is the franc, "fr" is nothing.
constexpr std::pair<std::string_view, std::string_view> kSymbols[] = {
    {"$", "USD"},  {"US$", "USD"}, {"€", "EUR"},  {"£", "GBP"},   {"¥", "JPY"},   {"₹", "INR"},
    {"₩", "KRW"},  {"₺", "TRY"},   {"₪", "ILS"},  {"฿", "THB"},   {"₱", "PHP"},   {"R$", "BRL"},
    {"C$", "CAD"}, {"CA$", "CAD"}, {"A$", "AUD"}, {"AU$", "AUD"}, {"NZ$", "NZD"}, {"HK$", "HKD"},
    {"S$", "SGD"}, {"zł", "PLN"},  {"Kč", "CZK"}, {"Fr", "CHF"},  {"CN¥", "CNY"}, {"RMB", "CNY"},
};

// Looked up lower-cased.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"dollar", "USD"},   {"dollars", "USD"}, {"bucks", "USD"},  {"euro", "EUR"},     {"euros", "EUR"},
    {"sterling", "GBP"}, {"yen", "JPY"},     {"yuan", "CNY"},   {"renminbi", "CNY"}, {"rupee", "INR"},
    {"rupees", "INR"},   {"franc", "CHF"},   {"francs", "CHF"}, {"won", "KRW"},      {"real", "BRL"},
    {"reais", "BRL"},    {"peso", "MXN"},    {"pesos", "MXN"},  {"rand", "ZAR"},     {"baht", "THB"},
    {"lira", "TRY"},     {"zloty", "PLN"},   {"krona", "SEK"},  {"kronor", "SEK"},   {"krone", "NOK"},
    {"kroner", "NOK"},
};

std::optional<std::string> lookedUp(const auto& table, std::string_view key) {
    for (const auto& [name, code] : table)
        if (name == key) return std::string(code);
    return std::nullopt;
}

// Full Unicode case mapping, as a person's text may hold any letters.
std::string recased(std::string_view text, bool upper) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (upper)
        unicode.toUpper(icu::Locale::getRoot());
    else
        unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace

bool isPublished(std::string_view code) { return std::ranges::find(published, code) != published.end(); }

std::optional<std::string> currency(std::string_view name) {
    const std::string_view trimmed = trimmedHorizontalSpace(name);
    if (auto code = lookedUp(kSymbols, trimmed)) return code;
    if (const std::string upper = recased(trimmed, true); isPublished(upper)) return upper;
    return lookedUp(kWords, recased(trimmed, false));
}

}  // namespace nimbril::CurrencyRates
