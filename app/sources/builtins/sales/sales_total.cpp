#include "app/sources/builtins/sales/sales_total.h"

#include <algorithm>
#include <set>

#include <unicode/locid.h>
#include <unicode/ucurr.h>

#include "app/base/ascii.h"

namespace nimbril::SalesTotal {
namespace {

constexpr std::string_view kOwnSource = "builtin.sales";
constexpr std::size_t kFactsBeforeRest = 3;
constexpr std::size_t kRestFromCount = 5;

std::optional<std::string> localeCurrency(const icu::Locale& locale) {
    UChar code[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(locale.getName(), code, 4, &status);
    if (U_FAILURE(status) || length != 3) return std::nullopt;
    // ICU's code for "no currency" (a region without one).
    if (code[0] == u'X' && code[1] == u'X' && code[2] == u'X') return std::nullopt;
    std::string out;
    for (int i = 0; i < 3; ++i) out += static_cast<char>(code[i]);
    return out;
}

VeskDraft notice(std::string subtitle) {
    VeskDraft draft;
    draft.key = std::string(kCardKey);
    draft.title = std::string(kTitle);
    draft.icon = std::string(kIcon);
    draft.subtitle = std::move(subtitle);
    draft.content = messageStatContent();
    return draft;
}

std::string storeCount(std::size_t count) { return count == 1 ? "1 store" : std::to_string(count) + " stores"; }

}  // namespace

std::vector<Store> stores(const std::vector<VeskPtr>& cards) {
    std::vector<Store> found;
    for (const auto& card : cards) {
        if (!card || !card->id().ends_with("/revenue") || card->source.id == kOwnSource) continue;
        const auto* stat = card->payload.content.as<StatContent>();
        const auto* money = stat ? std::get_if<TypedValue::Currency>(&stat->value.storage) : nullptr;
        if (!money) continue;
        Store store;
        store.name = card->source.title;
        store.value = {money->amount, asciiUppercased(money->code)};
        if (stat->reference)
            if (const auto* reference = std::get_if<TypedValue::Currency>(&stat->reference->storage))
                if (reference->code == money->code) store.reference = reference->amount;
        store.series = stat->series.value_or(std::vector<double>{});
        store.staleAfter = card->payload.staleAfter;
        found.push_back(std::move(store));
    }
    std::stable_sort(found.begin(), found.end(), [](const Store& a, const Store& b) { return a.name < b.name; });
    return found;
}

std::string currency(const std::vector<Store>& stores, const std::optional<std::string>& preference,
                     const icu::Locale& locale) {
    if (preference && !preference->empty() && *preference != "auto") return *preference;
    std::set<std::string> codes;
    for (const auto& store : stores) codes.insert(store.value.code);
    if (codes.size() == 1) return *codes.begin();
    return localeCurrency(locale).value_or("USD");
}

std::optional<double> convert(double amount, const std::string& from, const std::string& to,
                              const std::optional<CurrencyRates::Rates>& rates) {
    if (from == to) return amount;
    if (!rates) return std::nullopt;
    const auto source = rates->perEuro.find(from);
    const auto target = rates->perEuro.find(to);
    if (source == rates->perEuro.end() || target == rates->perEuro.end() || !(source->second > 0)) return std::nullopt;
    return amount / source->second * target->second;
}

VeskDraft draft(const std::vector<Store>& stores, const std::string& currency,
                const std::optional<CurrencyRates::Rates>& rates, const icu::Locale& locale) {
    if (stores.empty()) return notice("Connect a store to see today’s revenue here");

    std::size_t points = 0;
    for (const auto& store : stores) points = std::max(points, store.series.size());
    std::vector<double> curve(points, 0.0);

    std::vector<Counted> counted;
    std::size_t leftOut = 0;
    double total = 0;
    std::optional<double> referenceTotal = 0.0;
    bool foreign = false;
    for (const auto& store : stores) {
        const auto amount = convert(store.value.value, store.value.code, currency, rates);
        if (!amount) {
            ++leftOut;
            continue;
        }
        counted.emplace_back(store, *amount);
        foreign = foreign || store.value.code != currency;
        const auto reference =
            store.reference ? convert(*store.reference, store.value.code, currency, rates) : std::nullopt;
        if (reference && referenceTotal)
            *referenceTotal += *reference;
        else
            referenceTotal.reset();
        total += *amount;
        if (store.series.empty()) continue;
        for (std::size_t k = 0; k < points; ++k) {
            const double point = store.series[std::min(k, store.series.size() - 1)];
            curve[k] += convert(point, store.value.code, currency, rates).value_or(0.0);
        }
    }
    if (counted.empty()) return notice("Waiting for exchange rates to add up the stores");

    StatContent stat;
    stat.value = TypedValue::currency(total, currency);
    if (referenceTotal) stat.reference = TypedValue::currency(*referenceTotal, currency);
    if (points >= 2) stat.series = std::move(curve);
    stat.period = "vs yesterday";
    stat.upIsGood = true;

    std::string summary = storeCount(counted.size());
    if (leftOut == 0 && foreign && rates)
        summary += " · ECB rates of " + rates->dayText(locale);
    else if (leftOut == 1)
        summary += " · 1 in another currency left out";
    else if (leftOut > 1)
        summary += " · " + std::to_string(leftOut) + " in other currencies left out";

    std::stable_sort(counted.begin(), counted.end(),
                     [](const Counted& a, const Counted& b) { return a.second > b.second; });

    VeskDraft draft = notice(std::move(summary));
    draft.content = std::move(stat);
    draft.facts = facts(counted, currency);
    for (const auto& store : stores)
        if (store.staleAfter && (!draft.staleAfter || *store.staleAfter < *draft.staleAfter))
            draft.staleAfter = store.staleAfter;
    return draft;
}

std::vector<Fact> facts(const std::vector<Counted>& counted, const std::string& currency) {
    const std::size_t shown = counted.size() >= kRestFromCount ? kFactsBeforeRest : counted.size();
    std::vector<Fact> list;
    for (std::size_t i = 0; i < shown; ++i) {
        const Store& store = counted[i].first;
        list.push_back({store.name, TypedValue::currency(store.value.value, store.value.code)});
    }
    if (shown == counted.size()) return list;
    double rest = 0;
    for (std::size_t i = shown; i < counted.size(); ++i) rest += counted[i].second;
    list.push_back({std::to_string(counted.size() - shown) + " more", TypedValue::currency(rest, currency)});
    return list;
}

}  // namespace nimbril::SalesTotal
