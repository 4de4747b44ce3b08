#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

// The providers whose API spend is read with an organisation's admin key.
enum class SpendProvider { anthropic, openai };

inline constexpr std::array<SpendProvider, 2> kAllSpendProviders = {SpendProvider::anthropic, SpendProvider::openai};

std::string_view rawValue(SpendProvider provider);
std::optional<SpendProvider> spendProviderFromRaw(std::string_view raw);

// One provider's spend by day, in the order the provider listed the days.
struct SpendReading {
    struct Day {
        double start;   // seconds since 1970
        double amount;  // US dollars
        friend bool operator==(const Day&, const Day&) = default;
    };

    SpendProvider provider;
    std::vector<Day> days;
    double fetchedAt;  // when the fetch began, seconds since 1970

    // The first instant of the UTC month holding `t`.
    static double monthStart(double t);
    double monthToDate(double now) const;
    // The days starting at or after `now` less `days` UTC calendar days, to the second.
    double lastDays(int days, double now) const;

    friend bool operator==(const SpendReading&, const SpendReading&) = default;
};

// The stored form: every instant as seconds since 2001-01-01 UTC, every key required. Reading
// throws a JSON error on anything that does not fit.
void to_json(nlohmann::json& out, const SpendReading& reading);
void from_json(const nlohmann::json& in, SpendReading& reading);

}  // namespace nimbril
