#include "app/integrations/hook_registrations.h"

#include <array>

namespace nimbril {

namespace {

constexpr std::string_view kEveryTool = ".*";

constexpr std::array<HookRegistration, 12> kClaudeCodeHooks{{
    {"SessionStart", std::nullopt, 0},
    {"SessionEnd", std::nullopt, 0},
    {"UserPromptSubmit", std::nullopt, 0},
    {"PreToolUse", kEveryTool, 0},
    {"PostToolUse", kEveryTool, 0},
    {"PostToolUseFailure", kEveryTool, 0},
    {"Notification", std::nullopt, 0},
    {"PermissionRequest", kEveryTool, 120},
    {"Stop", std::nullopt, 0},
    {"StopFailure", std::nullopt, 0},
    {"SubagentStart", std::nullopt, 0},
    {"SubagentStop", std::nullopt, 0},
}};

constexpr std::array<HookRegistration, 8> kCodexHooks{{
    {"SessionStart", std::nullopt, 0},
    {"SessionEnd", std::nullopt, 0},
    {"PreToolUse", kEveryTool, 0},
    {"PostToolUse", kEveryTool, 0},
    {"PermissionRequest", kEveryTool, 120},
    {"UserPromptSubmit", std::nullopt, 0},
    {"Stop", std::nullopt, 0},
    {"Interrupt", std::nullopt, 0},
}};

constexpr std::array<HookRegistration, 12> kCursorHooks{{
    {"sessionStart", std::nullopt, 0},
    {"sessionEnd", std::nullopt, 0},
    {"preToolUse", std::nullopt, 0},
    {"postToolUse", std::nullopt, 0},
    {"postToolUseFailure", std::nullopt, 0},
    {"beforeShellExecution", std::nullopt, 0},
    {"afterShellExecution", std::nullopt, 0},
    {"beforeMCPExecution", std::nullopt, 0},
    {"afterFileEdit", std::nullopt, 0},
    {"beforeSubmitPrompt", std::nullopt, 0},
    {"stop", std::nullopt, 0},
    {"afterAgentResponse", std::nullopt, 0},
}};

// An entry the helper must finish well inside: ten seconds more than its wait.
constexpr int kTimeoutMargin = 10;

}  // namespace

std::span<const HookRegistration> hookRegistrations(Agent agent) {
    switch (agent) {
        case Agent::claudeCode:
            return kClaudeCodeHooks;
        case Agent::codex:
            return kCodexHooks;
        case Agent::cursor:
            return kCursorHooks;
    }
    return {};
}

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string tomlBasicString(std::string_view text) {
    std::string escaped = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped + "\"";
}

std::string HookEntries::commandLine(Agent agent, int awaitSeconds) const {
    const AgentInfo& info = agentInfo(agent);
    return shellQuoted(m_helperPath.string()) + " " + std::string(info.hookSlug) + " " + std::string(info.extensionId) +
           " " + std::to_string(awaitSeconds) + " " + std::string(info.shortName);
}

ConfigJson HookEntries::hookGroup(Agent agent, const HookRegistration& registration) const {
    ConfigJson hook = {{"type", "command"}, {"command", commandLine(agent, registration.awaitSeconds)}};
    if (registration.awaitSeconds > 0) hook["timeout"] = registration.awaitSeconds + kTimeoutMargin;
    ConfigJson group = {{"hooks", ConfigJson::array({hook})}};
    if (registration.matcher) group["matcher"] = std::string(*registration.matcher);
    return group;
}

ConfigJson HookEntries::cursorEntry(const HookRegistration& registration) const {
    ConfigJson entry = {{"command", commandLine(Agent::cursor, registration.awaitSeconds)},
                        {"type", "command"},
                        {"timeout", registration.awaitSeconds + kTimeoutMargin}};
    if (registration.matcher) entry["matcher"] = std::string(*registration.matcher);
    return entry;
}

std::string HookEntries::tomlNotifyArray() const {
    const AgentInfo& codex = agentInfo(Agent::codex);
    const std::string elements[] = {m_helperPath.string(),          std::string(codex.hookSlug),
                                    std::string(codex.extensionId), "0",
                                    std::string(codex.shortName),   "--notify-json"};
    std::string array = "[";
    for (const std::string& element : elements) {
        if (array.size() > 1) array += ", ";
        array += tomlBasicString(element);
    }
    return array + "]";
}

bool HookEntries::isOwnHook(const ConfigJson& hook) const {
    if (!hook.is_object()) return false;
    auto command = hook.find("command");
    if (command == hook.end() || !command->is_string()) return false;
    return command->get_ref<const std::string&>().rfind(shellQuoted(m_helperPath.string()), 0) == 0;
}

bool HookEntries::isOwnGroup(const ConfigJson& group) const {
    if (!group.is_object()) return false;
    auto hooks = group.find("hooks");
    if (hooks == group.end() || !isArrayOfObjects(*hooks) || hooks->empty()) return false;
    for (const auto& hook : *hooks)
        if (!isOwnHook(hook)) return false;
    return true;
}

}  // namespace nimbril
