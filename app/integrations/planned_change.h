#pragma once

#include "app/integrations/agent.h"

#include <optional>
#include <string>

namespace nimbril {

// One write of one agent configuration file, described before it happens so the person can
// review it; applying it writes exactly `after`, and only while the file still reads `before`.
struct PlannedChange {
    Agent agent = Agent::claudeCode;
    std::string configPath;
    std::string before;
    std::string after;
    std::optional<std::string> backupPath;
    std::optional<std::string> runs;  // a command shown in the review and run on apply

    friend bool operator==(const PlannedChange&, const PlannedChange&) = default;
};

}  // namespace nimbril
