#include "app/integrations/agent_paths.h"

#include "app/system/support_paths.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

const std::string* nonEmpty(const Environment& environment, const std::string& name) {
    auto found = environment.find(name);
    if (found == environment.end() || found->second.empty()) return nullptr;
    return &found->second;
}

fs::path folder(const Environment& environment, const char* variable, const fs::path& fallback) {
    if (const std::string* value = nonEmpty(environment, variable)) return fs::path(*value);
    return fallback;
}

}  // namespace

AgentPaths AgentPaths::resolved(const Environment& environment, const fs::path& home) {
    // The support root's own rule, without its profile folder.
    auto lookup = [&](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "HOME") return home.string();
        auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    AgentPaths paths;
    paths.claudeDir = folder(environment, "NIMBRIL_CLAUDE_DIR", home / ".claude");
    paths.codexDir = folder(environment, "NIMBRIL_CODEX_DIR", home / ".codex");
    paths.cursorDir = folder(environment, "NIMBRIL_CURSOR_DIR", home / ".cursor");
    paths.supportDir = SupportPaths::base(lookup);
    return paths;
}

fs::path homeFolder(const Environment& environment) {
    return SupportPaths::homeFolder([&](const char* name) -> std::optional<std::string> {
        auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    });
}

const fs::path& AgentPaths::agentFolder(Agent agent) const {
    switch (agent) {
        case Agent::claudeCode:
            return claudeDir;
        case Agent::codex:
            return codexDir;
        case Agent::cursor:
            return cursorDir;
    }
    return claudeDir;
}

}  // namespace nimbril
