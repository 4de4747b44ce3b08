#include "app/tools/currency/currency_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/tools/currency/amount_pieces.h"
#include "app/tools/currency/currency_names.h"

namespace nimbril::CurrencyRates {
namespace {

// Tried in this order; the first that occurs at all decides, whether or not a currency follows.
constexpr std::string_view kSeparators[] = {" to ", " in ", " into ", " as ", " → ", " -> ", " = "};

struct Split {
    std::string_view amountPart;
    std::optional<std::string> target;
};

Split splitAtTarget(std::string_view text) {
    // The separators' letters are ASCII, so lower-casing ASCII alone keeps every byte offset.
    const std::string lowered = asciiLowercased(text);
    for (const std::string_view separator : kSeparators) {
        const std::size_t at = lowered.rfind(separator);
        if (at == std::string::npos) continue;
        if (auto target = currency(text.substr(at + separator.size()))) return {text.substr(0, at), std::move(target)};
        return {text, std::nullopt};
    }
    return {text, std::nullopt};
}

// The number's digits are any decimal digits; only ASCII ones read, and a number too large for a
// double is no amount.
std::optional<double> decimal(std::string number) {
    std::erase(number, ',');
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Query> parseQuery(std::string_view text) {
    const Split split = splitAtTarget(trimmedWhiteSpace(text));
    const auto found = amountPieces(trimmedHorizontalSpace(split.amountPart));
    if (!found) return std::nullopt;
    const std::string_view prefix = trimmedHorizontalSpace(found->prefix);
    const std::string_view suffix = trimmedHorizontalSpace(found->suffix);
    if (!prefix.empty() && !suffix.empty()) return std::nullopt;
    if (prefix.empty() && suffix.empty() && !split.target) return std::nullopt;
    const auto amount = decimal(found->number);
    if (!amount) return std::nullopt;
    auto from = currency(prefix.empty() ? suffix : prefix);
    if (!from) return std::nullopt;
    return Query{*amount, std::move(*from), split.target};
}

}  // namespace nimbril::CurrencyRates
