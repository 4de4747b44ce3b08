#include "cli/mcp_agent_name.h"

#include "app/base/ascii.h"

#include "cli/payload.h"

namespace nimbril::vesk {
namespace {

constexpr std::size_t kNameLimit = 30;

}  // namespace

std::string nameOfClient(std::string_view name, std::string_view title) {
    const std::string both = asciiLowercased(std::string(name) + " " + std::string(title));
    if (both.find("claude-code") != std::string::npos) return "Claude Code";
    if (both.find("codex") != std::string::npos) return "Codex";
    if (both.find("cursor") != std::string::npos) return "Cursor";
    if (both.find("claude-ai") != std::string::npos || both.find("claude desktop") != std::string::npos) {
        return "Claude";
    }
    // clip() collapses white space, so a blank text clips to nothing.
    if (std::string clipped = clip(title, kNameLimit); !clipped.empty()) return clipped;
    if (std::string clipped = clip(name, kNameLimit); !clipped.empty()) return clipped;
    return std::string(kUnnamedAgent);
}

std::string agentIcon(std::string_view agent) {
    if (agent == "Claude Code") return "terminal.fill";
    if (agent == "Codex") return "chevron.left.forwardslash.chevron.right";
    if (agent == "Cursor") return "cursorarrow.rays";
    return "sparkles";
}

}  // namespace nimbril::vesk
