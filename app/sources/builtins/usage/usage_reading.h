#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/integrations/usage_provider.h"
#include "app/model/meter_content.h"

namespace nimbril {

// One provider's usage at one moment, as every reader builds it and the source stores it.
struct UsageReading {
    UsageProvider provider;
    std::optional<std::string> plan;
    std::vector<Meter> meters;  // display order, the headline limit first
    std::optional<double> credits;
    bool hasPlanLimits;
    double fetchedAt;  // seconds since 1970

    // The earliest meter reset strictly after `t`; nothing when no meter resets after it.
    std::optional<double> nextReset(double t) const;

    friend bool operator==(const UsageReading&, const UsageReading&) = default;
};

// What one attempt to read a provider gave.
struct UsageOutcome {
    enum class Kind { reading, signedOut, noPlan, failed };

    Kind kind = Kind::failed;
    std::optional<UsageReading> value;  // only with `reading`

    static UsageOutcome of(UsageReading reading) { return {Kind::reading, std::move(reading)}; }
    static UsageOutcome signedOut() { return {Kind::signedOut, std::nullopt}; }
    static UsageOutcome noPlan() { return {Kind::noPlan, std::nullopt}; }
    static UsageOutcome failed() { return {Kind::failed, std::nullopt}; }

    friend bool operator==(const UsageOutcome&, const UsageOutcome&) = default;
};

// The stored form: instants as seconds since 2001-01-01 UTC, nil plan and credits left out,
// meters always written. Reading is strict and throws a JSON error on anything that does not
// fit, so a damaged record counts as no stored reading at all.
void to_json(nlohmann::json& out, const UsageReading& reading);
void from_json(const nlohmann::json& in, UsageReading& reading);
void to_json(nlohmann::json& out, UsageProvider provider);
void from_json(const nlohmann::json& in, UsageProvider& provider);

}  // namespace nimbril
