#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril::CurrencyRates {

// A typed conversion such as "100 USD to EUR": an amount (may be negative) in one currency, and
// the currency wanted, when the text names one.
struct Query {
    double amount = 0;
    std::string from;
    std::optional<std::string> to;

    friend bool operator==(const Query&, const Query&) = default;
};

// Reads "100 usd to eur", "€20", "20 euros in yen", "$5 -> £", "1,234.50 usd". Nothing for text
// without a number and one currency beside it. The number is read the same whatever the
// desktop's locale: a point is the decimal mark, commas group.
std::optional<Query> parseQuery(std::string_view text);

}  // namespace nimbril::CurrencyRates
