#include "app/sources/builtins/usage/claude_usage.h"

#include <nlohmann/json.hpp>

#include "app/base/ascii.h"
#include "app/sources/builtins/usage/claude_meters.h"
#include "app/sources/builtins/usage/claude_values.h"

namespace nimbril::ClaudeUsage {
namespace {

using json = nlohmann::json;

std::optional<json> parsed(std::string_view text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string withoutEvery(std::string text, std::string_view piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
    return text;
}

// The digits and the "x" that end a tier such as "default_claude_max_20x"; none without them.
std::optional<std::string_view> trailingMultiple(std::string_view tier) {
    if (tier.empty() || tier.back() != 'x') return std::nullopt;
    std::size_t start = tier.size() - 1;
    while (start > 0 && tier[start - 1] >= '0' && tier[start - 1] <= '9') --start;
    if (start == tier.size() - 1) return std::nullopt;
    return tier.substr(start);
}

UsageReading withoutLimits(const std::optional<std::string>& plan, double at) {
    return UsageReading{UsageProvider::claude, plan, {}, std::nullopt, false, at};
}

}  // namespace

std::optional<json> response(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const auto value = parsed(line);
        if (!value || !value->is_object() || value->empty()) continue;
        if (textMember(&*value, "type") != "control_response") continue;
        const json* answer = objectMember(&*value, "response");
        if (!answer || textMember(answer, "request_id") != kRequestId) continue;
        return *answer;
    }
    return std::nullopt;
}

UsageOutcome parse(const json& answer, const std::optional<std::string>& tier, double at) {
    const json* payload = objectMember(&answer, "response");
    if (textMember(&answer, "subtype") == "success" && payload) {
        const auto plan = planName(textMember(payload, "subscription_type"), tier);
        if (flag(member(payload, "rate_limits_available")) == false) return UsageOutcome::of(withoutLimits(plan, at));
        const json* rateLimits = objectMember(payload, "rate_limits");
        if (!rateLimits) return UsageOutcome::of(withoutLimits(plan, at));
        return UsageOutcome::of(UsageReading{UsageProvider::claude, plan, meters(*rateLimits), std::nullopt, true, at});
    }
    const std::string error = asciiLowercased(textMember(&answer, "error").value_or(""));
    if (error.find("log") != std::string::npos || error.find("auth") != std::string::npos)
        return UsageOutcome::signedOut();
    return UsageOutcome::failed();
}

std::optional<bool> authStatus(const std::vector<std::string>& lines) {
    std::string document;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) document += '\n';
        document += lines[i];
    }
    const auto value = parsed(document);
    if (!value) return std::nullopt;
    return flag(member(&*value, "loggedIn"));
}

std::optional<std::string> tier(const json& claudeJSON) {
    const json* account = objectMember(&claudeJSON, "oauthAccount");
    if (auto organization = textMember(account, "organizationRateLimitTier")) return organization;
    return textMember(account, "userRateLimitTier");
}

std::optional<std::string> planName(const std::optional<std::string>& subscription,
                                    const std::optional<std::string>& tier) {
    if (!subscription || subscription->empty()) return std::nullopt;
    std::string name = *subscription;
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    if (*subscription == "max" && tier)
        if (const auto multiple = trailingMultiple(*tier)) name += " " + std::string(*multiple);
    return name;
}

std::optional<UsageReading> cached(std::string_view claudeJSON) {
    const auto top = parsed(claudeJSON);
    if (!top || !top->is_object()) return std::nullopt;
    const json* cache = objectMember(&*top, "cachedUsageUtilization");
    const json* utilization = objectMember(cache, "utilization");
    const auto fetchedAtMs = number(member(cache, "fetchedAtMs"));
    if (!utilization || !fetchedAtMs) return std::nullopt;
    const json* account = objectMember(&*top, "oauthAccount");
    const auto cacheOwner = textMember(cache, "accountUuid");
    const auto signedIn = textMember(account, "accountUuid");
    if (cacheOwner && signedIn && *cacheOwner != *signedIn) return std::nullopt;
    auto gauges = meters(*utilization);
    if (gauges.empty()) return std::nullopt;
    std::optional<std::string> subscription;
    if (auto kind = textMember(account, "organizationType")) subscription = withoutEvery(*kind, "claude_");
    return UsageReading{
        UsageProvider::claude, planName(subscription, tier(*top)), std::move(gauges), std::nullopt, true,
        *fetchedAtMs / 1000};
}

}  // namespace nimbril::ClaudeUsage
