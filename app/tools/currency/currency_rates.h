#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

namespace nimbril::CurrencyRates {

// An amount of money in one currency ("USD").
struct Amount {
    double value = 0;
    std::string code;

    friend bool operator==(const Amount&, const Amount&) = default;
};

// The euro reference rates of one publication day: how many units of each currency one euro buys.
// The table always holds "EUR" and at least one other code.
struct Rates {
    std::string day;  // "YYYY-MM-DD", as the bank wrote it
    std::map<std::string, double> perEuro;

    // The publication day in the locale's abbreviated date style, read and shown in the bank's own
    // zone so the day is the same wherever the reader is; a day that does not read is shown as is.
    std::string dayText(const icu::Locale& locale) const;

    friend bool operator==(const Rates&, const Rates&) = default;
};

// Reads the bank's daily reference-rate file. It is read with patterns rather than as XML, so the
// element names, nesting and order do not matter. Nothing when the bytes are not UTF-8, carry no
// day, or no usable rate.
std::optional<Rates> parse(std::string_view bytes);

}  // namespace nimbril::CurrencyRates
