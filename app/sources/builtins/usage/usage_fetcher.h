#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/sources/builtins/usage/remote_usage.h"
#include "app/sources/builtins/usage/usage_reading.h"

namespace nimbril {

// Reads one provider's plan usage with what was located for it (the program, database or
// sign-in file). Every failure is the outcome `failed`; the answer comes on the calling thread.
class UsageFetcher {
public:
    using Done = std::function<void(UsageOutcome)>;
    virtual ~UsageFetcher() = default;
    virtual void fetch(UsageProvider provider, const std::filesystem::path& tool,
                       const std::optional<std::string>& tier, Done done) = 0;
};

// The request line that asks Claude Code for its usage.
inline constexpr std::string_view kClaudeUsageRequest =
    R"({"type":"control_request","request_id":"nimbril-usage","request":{"subtype":"get_usage","skip_behaviors":true}})";

// Claude Code and Codex through their programs (20 s each exchange); Cursor, Copilot and Grok
// through their readers.
class AgentUsageFetcher final : public UsageFetcher {
public:
    explicit AgentUsageFetcher(RemoteUsage::Ports ports) : m_ports(std::move(ports)) {}
    void fetch(UsageProvider provider, const std::filesystem::path& tool, const std::optional<std::string>& tier,
               Done done) override;

private:
    void claude(const std::filesystem::path& tool, const std::optional<std::string>& tier, Done done);
    void codex(const std::filesystem::path& tool, Done done);

    RemoteUsage::Ports m_ports;
};

}  // namespace nimbril
