#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/store/vesk.h"
#include "app/model/typed_value.h"
#include "app/sources/vesk_draft.h"
#include "app/tools/currency/currency_rates.h"

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

// The sales total as pure functions: which cards are stores, the currency to show, and the card
// that adds the stores up. The gallery builds stores and rates of its own and draws the result.
namespace nimbril::SalesTotal {

inline constexpr std::string_view kCardKey = "total";
inline constexpr std::string_view kTitle = "All Sales";
inline constexpr std::string_view kIcon = "dollarsign.circle";

// One card that reports today's revenue of one shop or payment account.
struct Store {
    std::string name;                 // the title of the source that posted the card
    CurrencyRates::Amount value;      // the code upper-cased
    std::optional<double> reference;  // yesterday by this time, in the value's currency
    std::vector<double> series;       // the day's curve, oldest point first
    std::optional<double> staleAfter;

    friend bool operator==(const Store&, const Store&) = default;
};

// A counted store with its amount in the chosen currency.
using Counted = std::pair<Store, double>;

// The stores among the cards: stat cards whose id ends in "/revenue" and whose value is money,
// posted by anyone but the sales total itself; sorted by name, equal names in card order.
std::vector<Store> stores(const std::vector<VeskPtr>& cards);

// The currency to show: the preference unless it is absent, empty or "auto"; else the stores'
// one code when they share it; else the locale's currency; else "USD".
std::string currency(const std::vector<Store>& stores, const std::optional<std::string>& preference,
                     const icu::Locale& locale);

// `amount` in `from` as an amount in `to`: unchanged in the same currency, else through the
// per-euro table when both codes are in it with usable rates.
std::optional<double> convert(double amount, const std::string& from, const std::string& to,
                              const std::optional<CurrencyRates::Rates>& rates);

// The card: empty with no stores, waiting when no store can be counted, else the total.
VeskDraft draft(const std::vector<Store>& stores, const std::string& currency,
                const std::optional<CurrencyRates::Rates>& rates, const icu::Locale& locale);

// The biggest stores, each in its own currency; from five stores on, the three biggest and the
// rest added up in `currency`. `counted` is in display order already.
std::vector<Fact> facts(const std::vector<Counted>& counted, const std::string& currency);

}  // namespace nimbril::SalesTotal
