#pragma once

#include "app/integrations/agent.h"
#include "app/integrations/config_json.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nimbril {

// One agent event the app's hook helper is registered for.
struct HookRegistration {
    std::string_view event;
    std::optional<std::string_view> matcher;  // ".*" for every tool; none for events about no tool
    int awaitSeconds = 0;                     // how long the helper may hold the agent for an answer
};

// The registration table of an agent, in the order entries are appended to its file.
std::span<const HookRegistration> hookRegistrations(Agent agent);

// A text as one shell word: single quotes, each inner quote written as '\''.
std::string shellQuoted(std::string_view text);
// A TOML basic string: backslashes doubled, then quotes escaped, in double quotes.
std::string tomlBasicString(std::string_view text);

// The app's hook entries for the helper installed at one path, and the test that tells them
// from the person's own hooks (by the quoted helper path alone, whatever else they hold).
class HookEntries {
public:
    explicit HookEntries(std::filesystem::path helperPath) : m_helperPath(std::move(helperPath)) {}

    const std::filesystem::path& helperPath() const { return m_helperPath; }

    // '<helper>' <slug> <extension id> <wait> <short name>
    std::string commandLine(Agent agent, int awaitSeconds) const;
    // Claude Code and Codex: {"hooks": [{"type", "command"[, "timeout"]}][, "matcher"]}.
    ConfigJson hookGroup(Agent agent, const HookRegistration& registration) const;
    // Cursor: {"command", "type", "timeout"[, "matcher"]}.
    ConfigJson cursorEntry(const HookRegistration& registration) const;
    // Codex's notify program: ["<helper>", "codex", "dev.nimbril.codex", "0", "codex", "--notify-json"].
    std::string tomlNotifyArray() const;
    std::string notifyLine() const { return "notify = " + tomlNotifyArray(); }

    bool isOwnHook(const ConfigJson& hook) const;
    // An object whose "hooks" is a non-empty array of objects that are all own hooks.
    bool isOwnGroup(const ConfigJson& group) const;

private:
    std::filesystem::path m_helperPath;
};

}  // namespace nimbril
