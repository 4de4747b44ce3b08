#include "app/tools/units/unit_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/base/ascii.h"
#include "app/base/finite_decimal.h"
#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"
#include "app/tools/kit/decimal_commas.h"
#include "app/tools/units/unit_catalog.h"
#include "app/tools/units/root_size_suffix.h"
#include "app/tools/units/unit_numbers.h"
#include "app/tools/units/utf8_regex.h"

namespace nimbril::UnitConversion {
namespace {

constexpr std::string_view kSeparators[] = {" to ", " in ", " into ", " as ", " \u2192 ",
                                            " -> ", " = ",  "\u2192", "->"};

const Utf8Regex& pairPattern() {
    static const Utf8Regex pattern(
        R"((-?(?:\d{1,3}(?:,\d{3})+|\d+)?(?:\.\d+)?(?:[eE][+-]?\d+)?)\s*([^\d\s.,+-][^\d]*)?)");
    return pattern;
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool holds(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

struct Split {
    std::string amount;
    std::string target;  // empty: no target word
};

Split splitAtTarget(const std::string& text, const std::vector<UnitSpec>& css) {
    const std::string lower = asciiLowercased(text);
    for (std::string_view separator : kSeparators) {
        const std::size_t at = lower.rfind(separator);
        if (at == std::string::npos) continue;
        const std::string_view after = trimmedWhiteSpace(std::string_view(text).substr(at + separator.size()));
        if (!after.empty() && !candidates(after, css).empty()) return {text.substr(0, at), std::string(after)};
    }
    return {text, {}};
}

}  // namespace

std::vector<NumberUnitPair> numberUnitPairs(std::string_view text) {
    std::vector<NumberUnitPair> pairs;
    std::string_view rest = trimmedWhiteSpace(text);
    while (!rest.empty()) {
        const auto match = pairPattern().matchAtStart(rest);
        if (!match) return {};
        const auto number = match->group(rest, 1);
        if (!number || number->empty()) return {};
        std::string digits(*number);
        digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
        const auto value = finiteDecimal(digits);
        if (!value) return {};
        const auto unit = match->group(rest, 2);
        pairs.push_back({*value, unit ? std::string(trimmedWhiteSpace(*unit)) : std::string()});
        rest = trimmedWhiteSpace(rest.substr(match->whole.end));
    }
    return pairs;
}

std::vector<UnitSpec> candidates(std::string_view word, const std::vector<UnitSpec>& css) {
    word = trimmedWhiteSpace(word);
    std::vector<UnitSpec> found;
    if (word.empty()) return found;
    const auto search = [&](auto&& matches) {
        for (const UnitSpec& unit : catalog())
            if (matches(unit)) found.push_back(unit);
        for (const UnitSpec& unit : css)
            if (matches(unit)) found.push_back(unit);
    };
    search([&](const UnitSpec& unit) { return holds(unit.exact, word); });
    if (!found.empty()) return found;
    const std::string lower = lowercased(word);
    search([&](const UnitSpec& unit) { return holds(unit.aliases, lower); });
    // A lone "m" may also be minutes, when the target is a time ("90 m to h").
    if (lower == "m")
        for (const UnitSpec& unit : catalog())
            if (unit.id == "min") found.push_back(unit);
    return found;
}

Result<Query, ParseError> parse(std::string_view typed, const icu::Locale& locale) {
    std::string text = decimalCommas(replacedAll(std::string(trimmedWhiteSpace(typed)), "\u2212", "-"), locale);
    if (text.empty()) return ParseError::empty();

    double cssBase = 16;
    if (const auto suffix = rootSizeSuffix(text)) {
        const auto size = finiteDecimal(suffix->number);
        if (size && *size > 0) {
            cssBase = *size;
            text.resize(suffix->start);
        }
    }
    const std::vector<UnitSpec> css = cssCatalog(cssBase);

    const Split split = splitAtTarget(text, css);
    std::vector<NumberUnitPair> pairs = numberUnitPairs(split.amount);
    if (pairs.empty()) return ParseError::unknownUnit(std::string(trimmedWhiteSpace(split.amount)));
    if (pairs.size() == 1 && pairs[0].unit.empty()) return ParseError::missingUnit();
    if (pairs.size() >= 2 && pairs.back().unit.empty()) {
        const auto before = candidates(pairs[pairs.size() - 2].unit, css);
        if (!before.empty())
            if (const auto smaller = impliedSmallerUnit(before.front().id)) pairs.back().unit = std::string(*smaller);
    }

    const std::vector<UnitSpec> targets =
        split.target.empty() ? std::vector<UnitSpec>{} : candidates(split.target, css);
    std::vector<Category> order;
    for (const UnitSpec& unit : targets) order.push_back(unit.category);
    order.insert(order.end(), kAllCategories.begin(), kAllCategories.end());

    std::vector<std::vector<UnitSpec>> meanings;
    for (const NumberUnitPair& pair : pairs) meanings.push_back(candidates(pair.unit, css));

    std::vector<UnitSpec> chosen;
    for (Category category : order) {
        chosen.clear();
        for (const auto& options : meanings) {
            const auto it = std::find_if(options.begin(), options.end(),
                                         [category](const UnitSpec& u) { return u.category == category; });
            if (it == options.end()) break;
            chosen.push_back(*it);
        }
        if (chosen.size() == pairs.size()) break;
    }
    if (chosen.size() != pairs.size()) {
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (meanings[i].empty())
                return pairs[i].unit.empty() ? ParseError::missingUnit() : ParseError::unknownUnit(pairs[i].unit);
        return ParseError::unknownUnit(pairs.front().unit);
    }

    Quantity quantity;
    const icu::Locale shown = icu::Locale::getDefault();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        quantity.baseValue += pairs[i].value * chosen[i].coefficient + chosen[i].constant;
        if (i > 0) quantity.display += ' ';
        quantity.display += formatted(pairs[i].value, chosen[i], shown);
        quantity.parts.push_back(chosen[i].id);
    }
    // Each number fits a double, but a sum in the base unit may not (1e300 PB): no infinite
    // amount reaches a conversion.
    if (!std::isfinite(quantity.baseValue))
        return ParseError::unknownUnit(std::string(trimmedWhiteSpace(split.amount)));
    quantity.category = chosen.back().category;
    quantity.unit = chosen.back();

    Query query{std::move(quantity), std::nullopt, cssBase};
    if (!targets.empty()) {
        const auto it = std::find_if(targets.begin(), targets.end(),
                                     [&](const UnitSpec& u) { return u.category == query.quantity.category; });
        if (it == targets.end()) return ParseError::mismatch(query.quantity.category, targets.front().category);
        query.target = *it;
    }
    return query;
}

}  // namespace nimbril::UnitConversion
