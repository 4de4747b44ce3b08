#pragma once

#include "app/integrations/agent.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One write of one agent configuration file, described before it happens so the person can
// review it; applying it writes exactly `after`, and only while the file still reads `before`.
struct PlannedChange {
    Agent agent = Agent::claudeCode;
    std::string configPath;
    std::string before;
    std::string after;
    // Where the file's first backup goes: present exactly when the file existed when the change
    // was planned, as the review says ("Backup", or that there is no file yet).
    std::optional<std::string> backupPath;
    std::optional<std::string> runs;  // a command shown in the review and run on apply
    // The other files the same connection writes (Codex's notify line in config.toml), reviewed
    // beside this one and applied after it on the same terms: exactly their `after`, and only
    // while each still reads its `before`.
    std::vector<PlannedChange> alongside;
    // The files the plan read and leaves as they are (Codex's config.toml when another program
    // already notifies): `after` is `before`. Connecting is refused when one of them no longer
    // reads as it did, since the plan would have been another.
    std::vector<PlannedChange> kept;

    // Whether the file was there when the change was planned.
    bool fileExisted() const { return backupPath.has_value(); }

    friend bool operator==(const PlannedChange&, const PlannedChange&) = default;
};

}  // namespace nimbril
