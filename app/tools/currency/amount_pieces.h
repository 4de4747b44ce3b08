#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril::CurrencyRates {

// The amount of a typed conversion cut into its three pieces: "US$ 1,234.50" gives "US$", "1,234.50"
// and "". The text is, in full: some non-digits (as few as will do), white space, a number (an
// optional minus, a digit, then digits and commas, then an optional point with digits; or an
// optional minus, a point and digits), white space, and non-digits. Digits are those of any
// script. Nothing when the text is not of that form.
struct AmountPieces {
    std::string prefix;
    std::string number;
    std::string suffix;

    friend bool operator==(const AmountPieces&, const AmountPieces&) = default;
};

// Read in one pass, so a pasted megabyte costs no more than its reading.
std::optional<AmountPieces> amountPieces(std::string_view text);

}  // namespace nimbril::CurrencyRates
