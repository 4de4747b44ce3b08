#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril::CurrencyRates {

// The 31 codes the bank's reference rates cover, the euro included.
inline constexpr std::array<std::string_view, 31> published = {
    "EUR", "USD", "JPY", "BGN", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK", "CHF", "ISK", "NOK", "TRY", "AUD",
    "BRL", "CAD", "CNY", "HKD", "IDR", "ILS", "INR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};

bool isPublished(std::string_view code);

// The published code a typed name stands for: a symbol exactly as written ("$", "R$", "RMB"), a
// code in any case ("usd"), or a word ("euros", "yen"); blanks and tabs around it do not count.
std::optional<std::string> currency(std::string_view name);

}  // namespace nimbril::CurrencyRates
