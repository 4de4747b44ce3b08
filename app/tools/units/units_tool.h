#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

#include "app/tools/currency/currency_query.h"
#include "app/tools/currency/currency_rates.h"
#include "app/tools/notch_tool.h"
#include "app/tools/units/time_zone_conversion.h"
#include "app/tools/units/unit_query.h"

namespace nimbril {

class Clock;
class ExchangeRates;

// "tool.units": one live field that answers a unit conversion, a time-zone question or a
// currency amount, typed the way people say them. Currency is tried first, then time zones,
// then units; every failure is worded as a hint.
class UnitsTool final : public NotchTool {
public:
    static constexpr std::string_view kQueryHint =
        "Try 5 ft 11 in, 350°F to C, 2 GiB, 60 mph, 1.5rem at 18px, 3pm London to Tokyo, or 100 USD to EUR.";

    // Both must outlive the tool.
    struct Ports {
        const Clock& clock;
        // What currency answers wait on; a failed answer is the rates-unavailable one.
        ExchangeRates& rates;
    };

    explicit UnitsTool(const Ports& ports);

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

    // The answer to any text that is not a currency query. `here` is the local zone's identifier.
    static std::vector<ToolBlock> blocks(std::string_view text, double now, const std::string& here,
                                         const icu::Locale& locale);
    static std::vector<ToolBlock> unitBlocks(const UnitConversion::Query& query, const icu::Locale& locale);
    static std::vector<ToolBlock> timeBlocks(const TimeZoneConversion::Query& query, double now,
                                             const std::string& here, const icu::Locale& locale);

    // The currency answer over the day's rates; the rates-unavailable answer when the source or
    // the target currency has no usable rate.
    static std::vector<ToolBlock> currencyBlocks(const CurrencyRates::Query& query, const CurrencyRates::Rates& rates,
                                                 const icu::Locale& locale);
    // The currency to convert to when the query names none: the locale's own when it differs
    // from `from` and has rates, else EUR for USD and USD for the rest.
    static std::string defaultTarget(std::string_view from, const icu::Locale& locale);
    static std::vector<ToolBlock> ratesUnavailable();

    // "mass", "data size", "CSS length": how a category is named in a message.
    static std::string_view categoryName(UnitConversion::Category category);

private:
    ToolDescriptor m_descriptor;
    const Clock& m_clock;
    ExchangeRates& m_rates;
};

}  // namespace nimbril
