#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/meter_content.h"

namespace nimbril::ClaudeUsage {

struct Money {
    double amount;
    std::string code;
    friend bool operator==(const Money&, const Money&) = default;
};

// The gauges of a rate-limit object: its list of limits (the first active one in front) or
// else its fixed windows, then the extra usage; at most four.
std::vector<Meter> meters(const nlohmann::json& rateLimits);
// The short name of a limit: the scope's model (or else surface) name, or one from the
// limit's kind and group.
std::string label(const std::optional<std::string>& kind, const std::optional<std::string>& group,
                  const nlohmann::json* scope);
std::optional<MeterLevel> level(const std::optional<std::string>& severity);
// The money-based usage beside the plan, when it is enabled with a cap above zero.
std::optional<Meter> extraUsage(const nlohmann::json* spend);
// An amount in minor units with its power of ten (2 when absent) and currency ("USD").
std::optional<Money> money(const nlohmann::json* value);

}  // namespace nimbril::ClaudeUsage
