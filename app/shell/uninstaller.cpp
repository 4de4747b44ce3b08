#include "app/shell/uninstaller.h"

#include <system_error>

#include "app/system/launch_at_login.h"

namespace nimbril::Uninstaller {

std::vector<std::string> removeHooks(const Agents& agents, LaunchAtLogin& launchAtLogin, bool profileActive) {
    std::vector<std::string> failures;
    if (profileActive) return failures;
    for (const Agent agent : kAllAgents) {
        const IntegrationStatus::Kind kind = agents.status(agent).kind;
        if (kind != IntegrationStatus::Kind::connected && kind != IntegrationStatus::Kind::outdated) continue;
        if (auto removed = agents.disconnect(agent); !removed.ok())
            failures.push_back(std::string(agentInfo(agent).displayName) + ": " + removed.error().description());
    }
    launchAtLogin.setEnabled(false);
    return failures;
}

bool isInstalledCopy(const std::filesystem::path& program, const std::filesystem::path& home, bool profileActive) {
    if (profileActive || program.empty() || home.empty()) return false;
    const std::filesystem::path where = program.lexically_normal();
    const std::filesystem::path inside = where.lexically_relative(home.lexically_normal());
    if (inside.empty() || *inside.begin() == "..") return false;
    std::error_code ignored;
    for (std::filesystem::path folder = where.parent_path(); folder.has_relative_path(); folder = folder.parent_path())
        if (std::filesystem::exists(folder / "CMakeCache.txt", ignored)) return false;
    return true;
}

}  // namespace nimbril::Uninstaller
