#include "app/sources/builtins/usage/copilot_usage.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/integrations/agent_exchange.h"
#include "app/sources/builtins/usage/codex_usage.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace nimbril::RemoteUsage {
namespace {

using json = nlohmann::json;

struct Quota {
    const char* key;
    const char* label;
};
constexpr std::array<Quota, 3> kQuotas = {Quota{"premium_interactions", "Premium requests"}, Quota{"chat", "Chat"},
                                          Quota{"completions", "Completions"}};

bool isBoolean(const json* value, bool expected) {
    return value && value->is_boolean() && value->get<bool>() == expected;
}

std::optional<Meter> quotaMeter(const json& snapshots, const Quota& quota, std::optional<double> resetsAt) {
    const json* snapshot = member(snapshots, quota.key);
    if (!snapshot || !snapshot->is_object()) return std::nullopt;
    if (isBoolean(member(*snapshot, "unlimited"), true) || isBoolean(member(*snapshot, "has_quota"), false))
        return std::nullopt;
    const auto entitlement = number(member(*snapshot, "entitlement"));
    if (!entitlement || !(*entitlement > 0)) return std::nullopt;
    double used = 0;
    if (const auto percent = number(member(*snapshot, "percent_remaining")))
        used = 1 - *percent / 100;
    else if (const auto remaining = number(member(*snapshot, "remaining")))
        used = 1 - *remaining / *entitlement;
    else
        return std::nullopt;
    if (!std::isfinite(used) || used < 0) used = 0;
    return Meter{quota.label, used, resetsAt, std::nullopt, std::nullopt, std::nullopt};
}

}  // namespace

UsageOutcome parseCopilot(const json& answer, double at) {
    std::optional<double> resetsAt = date(member(answer, "quota_reset_date_utc"));
    if (!resetsAt) resetsAt = date(member(answer, "quota_reset_date"));
    const json* given = member(answer, "quota_snapshots");
    const json snapshots = given && given->is_object() ? *given : json::object();
    std::vector<Meter> meters;
    for (const Quota& quota : kQuotas)
        if (auto meter = quotaMeter(snapshots, quota, resetsAt)) meters.push_back(std::move(*meter));
    if (!member(answer, "copilot_plan") && snapshots.empty()) return UsageOutcome::signedOut();
    const bool limits = !meters.empty();
    return UsageOutcome::of(UsageReading{UsageProvider::copilot, copilotPlan(answer),
                                         CodexUsage::headlineFirst(std::move(meters)), std::nullopt, limits, at});
}

std::optional<std::string> copilotPlan(const json& answer) {
    const json* sku = member(answer, "access_type_sku");
    if (sku && sku->is_string() && sku->get_ref<const std::string&>().find("free") != std::string::npos) return "Free";
    const json* plan = member(answer, "copilot_plan");
    if (!plan || !plan->is_string()) return std::nullopt;
    const std::string& kind = plan->get_ref<const std::string&>();
    if (kind == "individual") return "Pro";
    if (kind == "individual_pro") return "Pro+";
    if (kind == "business") return "Business";
    if (kind == "enterprise") return "Enterprise";
    return std::nullopt;
}

void copilot(Ports& ports, const std::filesystem::path& gh, double now, std::function<void(UsageOutcome)> done) {
    AgentCLI::Exchange exchange;
    exchange.executable = gh;
    exchange.arguments = {"auth", "token"};
    exchange.timeoutSeconds = kGhTimeoutSeconds;
    exchange.isComplete = [](const AgentCLI::Lines& lines) { return !lines.empty(); };
    exchange.baseEnvironment = ports.environment;
    HttpClient* web = &ports.web;
    const std::string address = ports.hosts.githubAPI + "/copilot_internal/user";
    AgentCLI::exchange(
        ports.processes, ports.scheduler, std::move(exchange),
        [web, address, now, done](Result<AgentCLI::Lines, AgentCLI::ExchangeError> result) {
            if (!result.ok() || result.value().empty()) return done(UsageOutcome::signedOut());
            const std::string& line = result.value().front();
            if (!isValidUtf8(line)) return done(UsageOutcome::signedOut());
            const std::string token(trimmedWhiteSpace(line));
            if (token.empty() || token.find(' ') != std::string::npos) return done(UsageOutcome::signedOut());
            const Headers headers = {{"Authorization", "token " + token}, {"X-GitHub-Api-Version", "2025-04-01"}};
            get(*web, address, headers, [now, done](const Answer& answer) {
                done(outcomeOf(
                    answer, [now](const json& quotas) { return parseCopilot(quotas, now); }, UsageOutcome::noPlan()));
            });
        });
}

}  // namespace nimbril::RemoteUsage
