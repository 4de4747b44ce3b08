#include "app/tools/units/units_tool.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/numberformatter.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>

#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"
#include "app/platform/clock.h"
#include "app/tools/currency/currency_names.h"
#include "app/tools/currency/exchange_rates.h"
#include "app/tools/kit/decimal_commas.h"
#include "app/tools/kit/color_format.h"
#include "app/tools/units/unit_catalog.h"
#include "app/tools/units/unit_numbers.h"

namespace nimbril {
namespace {

using UnitConversion::Category;
using UnitConversion::UnitSpec;

ToolBlock textBlock(std::string text) { return ToolBlock{ToolBlock::Text{std::move(text)}}; }
ToolBlock hint() { return textBlock(std::string(UnitsTool::kQueryHint)); }

// A word up to 24 characters as typed; a longer one as its first 11 and last 12 characters.
std::string shownWord(const std::string& word) {
    std::vector<std::string_view> characters;
    forEachCharacter(word, [&characters](std::string_view character) { characters.push_back(character); });
    if (characters.size() < 25) return word;
    std::string shown;
    for (std::size_t i = 0; i < 11; ++i) shown += characters[i];
    shown += "\u2026";
    for (std::size_t i = characters.size() - 12; i < characters.size(); ++i) shown += characters[i];
    return shown;
}

std::vector<ToolBlock> errorBlocks(const UnitConversion::ParseError& error) {
    using Kind = UnitConversion::ParseError::Kind;
    switch (error.kind) {
        case Kind::empty:
            return {hint()};
        case Kind::missingUnit:
            return {ToolBlock::status("Add a unit, like 12 km or 12 lb", Tone::Warning)};
        case Kind::mismatch:
            return {ToolBlock::status("Can’t convert " + std::string(UnitsTool::categoryName(error.amount)) + " to " +
                                          std::string(UnitsTool::categoryName(error.target)),
                                      Tone::Warning)};
        case Kind::unknownUnit:
            return {ToolBlock::status("“" + shownWord(error.word) + "” isn’t a unit I know", Tone::Warning), hint()};
    }
    return {hint()};
}

constexpr std::string_view kComparisonCurrencies[] = {"USD", "EUR", "GBP", "JPY", "CNY", "INR", "CAD", "AUD", "CHF"};

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string written(const icu::number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    return U_SUCCESS(status) ? utf8(text) : ColorFormats::decimal(value, 2);
}

// The amount in the locale's currency style for the code: "$100.00", "€90.91".
std::string money(double value, std::string_view code, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString iso = icu::UnicodeString::fromUTF8(code);
    const icu::CurrencyUnit unit(iso.getBuffer(), status);
    if (U_FAILURE(status)) return ColorFormats::decimal(value, 2) + " " + std::string(code);
    return written(icu::number::NumberFormatter::withLocale(locale).unit(unit), value);
}

// The locale's name for a currency ("British Pound"), or the code when it has none.
std::string currencyName(std::string_view code, const icu::Locale& locale) {
    icu::UnicodeString iso = icu::UnicodeString::fromUTF8(code);
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    const UChar* name =
        ucurr_getName(iso.getTerminatedBuffer(), locale.getName(), UCURR_LONG_NAME, &isChoice, &length, &status);
    if (U_FAILURE(status) || !name || length <= 0) return std::string(code);
    return utf8(icu::UnicodeString(name, length));
}

std::string localZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

}  // namespace

UnitsTool::UnitsTool(const Ports& ports) : m_descriptor(declaration()), m_clock(ports.clock), m_rates(ports.rates) {}

ToolDescriptor UnitsTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.units";
    d.title = "Units";
    d.icon = "ruler";
    d.summary = "Convert units, time zones and currencies, typed the way you’d say them";
    d.category = ToolCategory::everyday;
    d.live = true;
    d.remembersInputs = true;
    ToolField query;
    query.id = "query";
    query.kind = {ToolFieldKind::Text{}};
    query.placeholder = "12 km, 72°F, 1.5 GB, 16px, 9am London, 100 USD";
    d.fields.push_back(std::move(query));
    ToolActionSpec convert;
    convert.id = "convert";
    convert.title = "Convert";
    convert.role = VeskAction::Role::Primary;
    convert.hidden = true;
    d.actions.push_back(std::move(convert));
    return d;
}

std::string_view UnitsTool::categoryName(Category category) {
    switch (category) {
        case Category::data:
            return "data size";
        case Category::css:
            return "CSS length";
        default:
            return UnitConversion::rawValue(category);
    }
}

void UnitsTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& context, RunDone done) {
    const std::string text = values.text("query").value_or("");
    const double now = m_clock.now();
    const icu::Locale locale = icu::Locale::getDefault();
    if (const auto money = CurrencyRates::parseQuery(UnitConversion::decimalCommas(text, locale))) {
        // A newer run cancels this one; its late answer must not land.
        m_rates.rates(now, [done = std::move(done), cancel = context.cancel, query = *money,
                            locale](const ExchangeRates::Answer& answer) {
            if (cancel.isCancelled()) return done(ToolError::cancelled());
            done(answer.ok() ? currencyBlocks(query, answer.value(), locale) : ratesUnavailable());
        });
        return;
    }
    done(blocks(text, now, localZone(), locale));
}

std::vector<ToolBlock> UnitsTool::ratesUnavailable() {
    static const std::vector<ToolBlock> answer{
        ToolBlock::status("Couldn’t get today’s exchange rates", Tone::Critical),
        textBlock("Rates come from the European Central Bank. Check your connection, then try again.")};
    return answer;
}

std::string UnitsTool::defaultTarget(std::string_view from, const icu::Locale& locale) {
    UChar buffer[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(locale.getName(), buffer, 4, &status);
    if (U_SUCCESS(status) && length == 3) {
        const std::string own = utf8(icu::UnicodeString(buffer, length));
        if (own != from && CurrencyRates::isPublished(own)) return own;
    }
    return from == "USD" ? "EUR" : "USD";
}

std::vector<ToolBlock> UnitsTool::currencyBlocks(const CurrencyRates::Query& query, const CurrencyRates::Rates& rates,
                                                 const icu::Locale& locale) {
    const std::string target = query.to.value_or(defaultTarget(query.from, locale));
    const auto source = rates.perEuro.find(query.from);
    const auto wanted = rates.perEuro.find(target);
    if (source == rates.perEuro.end() || wanted == rates.perEuro.end() || !(source->second > 0))
        return ratesUnavailable();
    const double perSource = 1 / source->second;

    std::vector<ToolPair> rows;
    for (std::string_view code : kComparisonCurrencies) {
        if (code == query.from || code == target) continue;
        const auto rate = rates.perEuro.find(std::string(code));
        if (rate == rates.perEuro.end()) continue;
        rows.push_back(
            ToolPair{currencyName(code, locale), money(query.amount * perSource * rate->second, code, locale)});
    }
    const std::string oneUnit = written(icu::number::NumberFormatter::withLocale(locale).precision(
                                            icu::number::Precision::minMaxSignificantDigits(1, 5)),
                                        perSource * wanted->second);
    return {ToolBlock{ToolBlock::Headline{
                money(query.amount * perSource * wanted->second, target, locale),
                money(query.amount, query.from, locale) + " · 1 " + query.from + " = " + oneUnit + " " + target}},
            ToolBlock{ToolBlock::Table{std::move(rows)}},
            textBlock("European Central Bank reference rates for " + rates.dayText(locale) +
                      ". For reference, not for trading.")};
}

std::vector<ToolBlock> UnitsTool::blocks(std::string_view typed, double now, const std::string& here,
                                         const icu::Locale& locale) {
    const std::string_view text = trimmedWhiteSpace(typed);
    if (text.empty()) return {hint()};
    if (const auto question = TimeZoneConversion::parse(text)) return timeBlocks(*question, now, here, locale);
    const auto parsed = UnitConversion::parse(text, icu::Locale::getDefault());
    if (!parsed.ok()) return errorBlocks(parsed.error());
    return unitBlocks(parsed.value(), locale);
}

std::vector<ToolBlock> UnitsTool::unitBlocks(const UnitConversion::Query& query, const icu::Locale& locale) {
    const UnitConversion::Quantity& amount = query.quantity;
    const std::vector<UnitSpec> listed = UnitConversion::units(amount.category, query.cssBase);
    std::optional<UnitSpec> target = query.target;
    if (!target) target = UnitConversion::counterpart(amount.unit, amount.baseValue, query.cssBase);
    if (!target)
        for (const UnitSpec& unit : listed)
            if (unit.id != amount.unit.id) {
                target = unit;
                break;
            }
    if (!target) return {};

    const auto in = [&](const UnitSpec& unit) { return (amount.baseValue - unit.constant) / unit.coefficient; };
    std::vector<ToolPair> rows;
    const bool typedFeetOrInches = std::find_if(amount.parts.begin(), amount.parts.end(), [](const std::string& id) {
                                       return id == "ft" || id == "in";
                                   }) != amount.parts.end();
    if (amount.category == Category::length && !typedFeetOrInches && target->id != "ft")
        if (const auto text = UnitConversion::feetAndInches(amount.baseValue))
            rows.push_back(ToolPair{"Feet and inches", *text});
    for (const UnitSpec& unit : listed) {
        if (unit.id == target->id) continue;
        const double value = in(unit);
        const std::string text = UnitConversion::formatted(value, unit, locale);
        if (text == amount.display) continue;
        const double magnitude = std::fabs(value);
        if (amount.category != Category::temperature && amount.baseValue != 0 &&
            (magnitude < 0.001 || magnitude >= 10'000'000))
            continue;
        rows.push_back(ToolPair{unit.name, text});
    }

    std::vector<ToolBlock> answer{
        ToolBlock{ToolBlock::Headline{UnitConversion::formatted(in(*target), *target, locale), amount.display}}};
    if (!rows.empty()) answer.push_back(ToolBlock{ToolBlock::Table{std::move(rows)}});
    if (amount.category == Category::css)
        answer.push_back(textBlock("Root font size " + ColorFormats::decimal(query.cssBase, 4) + "px" +
                                   (query.cssBase == 16 ? " (the browser default)" : "") +
                                   ". Type “at 10px” to change it."));
    return answer;
}

std::vector<ToolBlock> UnitsTool::timeBlocks(const TimeZoneConversion::Query& query, double now,
                                             const std::string& here, const icu::Locale& locale) {
    using namespace TimeZoneConversion;
    const TimeZoneConversion::Result result = resolve(query, now, here);
    const std::string headlineName =
        result.headline.zone == here && !query.target ? std::string("Here") : result.headline.name;
    std::string detail = headlineName + " · " + weekdayAndDate(result.instant, result.headline.zone, locale);
    if (query.hour && result.source.zone != result.headline.zone)
        detail += " · " + clock(result.instant, result.source.zone, locale) + " in " + result.source.name;

    std::vector<ToolPair> rows;
    for (const Place& other : result.others) {
        std::string value = clock(result.instant, other.zone, locale);
        if (const auto marker = dayMarker(result.instant, other.zone, result.headline.zone, locale))
            value += " · " + *marker;
        rows.push_back(ToolPair{other.zone == here ? std::string("Here") : other.name, std::move(value)});
    }
    return {ToolBlock{ToolBlock::Headline{clock(result.instant, result.headline.zone, locale), std::move(detail)}},
            ToolBlock{ToolBlock::Table{std::move(rows)}}};
}

}  // namespace nimbril
