#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/integrations/agent.h"
#include "app/integrations/integration_error.h"
#include "app/integrations/integration_status.h"

namespace nimbril {

class LaunchAtLogin;

// Uninstalling: what the application put into the coding agents and the session comes out;
// the person's layout and settings stay on disk. Main thread only.
namespace Uninstaller {

// The agents as uninstalling reaches them.
struct Agents {
    std::function<IntegrationStatus(Agent)> status;
    std::function<IntegrationResult<void>(Agent)> disconnect;
};

// Disconnects every connected or outdated agent, in agent order, and turns launch at login off
// whatever happened; one "<agent>: <sentence>" per failed agent. Under a profile nothing is
// touched and nothing fails.
std::vector<std::string> removeHooks(const Agents& agents, LaunchAtLogin& launchAtLogin, bool profileActive);

// Whether `program` is a copy the person installed and may throw away: somewhere in their home
// folder, outside any build tree (a folder holding CMakeCache.txt). A system package's copy,
// one in a build tree, and any under a profile only quit.
bool isInstalledCopy(const std::filesystem::path& program, const std::filesystem::path& home, bool profileActive);

}  // namespace Uninstaller
}  // namespace nimbril
