#pragma once

#include "app/integrations/agent.h"
#include "app/platform/process/process_environment.h"

#include <filesystem>
#include <map>
#include <string>

namespace nimbril {

// The folders the agent bridge works in. `supportDir` is the base support folder without any
// profile sub-folder, so every profile shares one hook helper and one set of backups.
struct AgentPaths {
    std::filesystem::path claudeDir;
    std::filesystem::path codexDir;
    std::filesystem::path cursorDir;
    std::filesystem::path supportDir;

    // Each folder from its override variable when set and not empty (taken literally), else
    // its default under `home`. Touches nothing on disk.
    static AgentPaths resolved(const Environment& environment, const std::filesystem::path& home);

    std::filesystem::path helperPath() const { return supportDir / "bin" / "nimbril-hook"; }
    // The agent's configuration folder.
    const std::filesystem::path& agentFolder(Agent agent) const;
};

// The home folder: $HOME, else the password database.
std::filesystem::path homeFolder(const Environment& environment);

}  // namespace nimbril
