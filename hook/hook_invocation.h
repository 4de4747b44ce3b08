#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::hook {

// How an agent started the helper: `<slug> <extension id> <wait> <short name>` for a hook,
// with `--notify-json [payload]` after them for Codex's notify program.
struct HookInvocation {
    std::string slug;
    std::string extensionId;
    int waitSeconds = 0;
    std::string shortName;
    bool notify = false;
    std::optional<std::string> notifyPayload;  // the JSON Codex passes after --notify-json
};

// The longest wait the application holds a hook for.
inline constexpr int kMaxWaitSeconds = 600;
// The agent stops waiting ten seconds after the wait; the helper gives up well before that.
inline constexpr std::chrono::seconds kAnswerMargin{5};
// The application refuses larger bodies; the helper does not send them.
inline constexpr std::size_t kMaxBodyBytes = 1000000;

// Nothing for a command line of another shape or a wait that is no whole number of seconds.
std::optional<HookInvocation> parseHookArguments(const std::vector<std::string>& arguments);
// "/v1/hooks/<extension id>?await=<wait>", the id escaped as one path segment.
std::string hookPath(const HookInvocation& invocation);
// How long the whole exchange may take: the wait plus the margin.
std::chrono::milliseconds timeLimit(const HookInvocation& invocation);
// Whether an answer with this status carries something for the agent.
bool answerIsForTheAgent(long status);

}  // namespace nimbril::hook
