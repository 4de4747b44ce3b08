#include "app/sources/builtins/usage/usage_fetcher.h"

#include "app/integrations/agent_exchange.h"
#include "app/platform/clock.h"
#include "app/sources/builtins/usage/claude_usage.h"
#include "app/sources/builtins/usage/codex_usage.h"
#include "app/sources/builtins/usage/copilot_usage.h"
#include "app/sources/builtins/usage/cursor_usage.h"
#include "app/sources/builtins/usage/grok_usage.h"
#include "app/sources/builtins/usage/usage_polling.h"

#include <utility>

namespace nimbril {

namespace {

AgentCLI::Exchange exchangeWith(const std::filesystem::path& tool, std::vector<std::string> arguments,
                                std::vector<std::string> requests, const Environment& environment) {
    AgentCLI::Exchange exchange;
    exchange.executable = tool;
    exchange.arguments = std::move(arguments);
    exchange.requests = std::move(requests);
    exchange.timeoutSeconds = UsagePolling::kExchangeSeconds;
    exchange.baseEnvironment = environment;
    return exchange;
}

}  // namespace

void AgentUsageFetcher::fetch(UsageProvider provider, const std::filesystem::path& tool,
                              const std::optional<std::string>& tier, Done done) {
    const double now = m_ports.clock.now();
    switch (provider) {
        case UsageProvider::claude:
            return claude(tool, tier, std::move(done));
        case UsageProvider::codex:
            return codex(tool, std::move(done));
        case UsageProvider::cursor:
            return RemoteUsage::cursor(m_ports, tool, now, std::move(done));
        case UsageProvider::copilot:
            return RemoteUsage::copilot(m_ports, tool, now, std::move(done));
        case UsageProvider::grok:
            return RemoteUsage::grok(m_ports, tool, now, std::move(done));
    }
}

void AgentUsageFetcher::claude(const std::filesystem::path& tool, const std::optional<std::string>& tier, Done done) {
    AgentCLI::Exchange usage = exchangeWith(tool, AgentCLI::arguments(UsageProvider::claude),
                                            {std::string(kClaudeUsageRequest)}, m_ports.environment);
    usage.isComplete = [](const AgentCLI::Lines& lines) { return ClaudeUsage::response(lines).has_value(); };
    ChildProcessLauncher* processes = &m_ports.processes;
    Scheduler* scheduler = &m_ports.scheduler;
    const Clock* clock = &m_ports.clock;
    const Environment environment = m_ports.environment;
    AgentCLI::exchange(
        m_ports.processes, m_ports.scheduler, std::move(usage),
        [=](const Result<AgentCLI::Lines, AgentCLI::ExchangeError>& result) {
            const auto response = result.ok() ? ClaudeUsage::response(result.value()) : std::nullopt;
            if (!response) return done(UsageOutcome::failed());
            UsageOutcome outcome = ClaudeUsage::parse(*response, tier, clock->now());
            if (outcome.kind != UsageOutcome::Kind::reading || outcome.value->hasPlanLimits) return done(outcome);
            // A reading without limits may mean nobody is signed in: the status decides.
            AgentCLI::Exchange status = exchangeWith(tool, {"auth", "status", "--json"}, {}, environment);
            status.isComplete = [](const AgentCLI::Lines& lines) { return ClaudeUsage::authStatus(lines).has_value(); };
            AgentCLI::exchange(*processes, *scheduler, std::move(status),
                               [outcome, done](const Result<AgentCLI::Lines, AgentCLI::ExchangeError>& checked) {
                                   const bool signedOut =
                                       checked.ok() && ClaudeUsage::authStatus(checked.value()) == false;
                                   done(signedOut ? UsageOutcome::signedOut() : outcome);
                               });
        });
}

void AgentUsageFetcher::codex(const std::filesystem::path& tool, Done done) {
    AgentCLI::Exchange exchange =
        exchangeWith(tool, AgentCLI::arguments(UsageProvider::codex),
                     {CodexUsage::kRequests.begin(), CodexUsage::kRequests.end()}, m_ports.environment);
    exchange.isComplete = [](const AgentCLI::Lines& lines) { return CodexUsage::isComplete(lines); };
    const Clock* clock = &m_ports.clock;
    AgentCLI::exchange(m_ports.processes, m_ports.scheduler, std::move(exchange),
                       [clock, done](const Result<AgentCLI::Lines, AgentCLI::ExchangeError>& result) {
                           if (!result.ok()) return done(UsageOutcome::failed());
                           done(CodexUsage::parse(result.value(), clock->now()));
                       });
}

}  // namespace nimbril
