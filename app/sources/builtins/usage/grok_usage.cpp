#include "app/sources/builtins/usage/grok_usage.h"

#include "app/base/utf8.h"
#include "app/integrations/agent_exchange.h"
#include "app/platform/clock.h"
#include "app/platform/files/file_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nimbril::RemoteUsage {
namespace {

using json = nlohmann::json;

// A sign-in file is a few sign-ins; anything far larger is not one.
constexpr std::size_t kMaxSignInFileBytes = 1 << 20;

std::optional<std::string> readSignIn(const std::filesystem::path& auth) {
    return BoundedFileReader(kMaxSignInFileBytes).read(auth.string());
}

std::string periodLabel(const json* period) {
    const json* type = period ? member(*period, "type") : nullptr;
    if (!type || !type->is_string()) return "Credits";
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "USAGE_PERIOD_TYPE_WEEKLY") return "Week";
    if (name == "USAGE_PERIOD_TYPE_MONTHLY") return "Month";
    if (name == "USAGE_PERIOD_TYPE_DAILY") return "Day";
    return "Credits";
}

std::optional<double> valueOf(const json& figures, const char* key) {
    const json* holder = member(figures, key);
    return holder && holder->is_object() ? number(member(*holder, "val")) : std::nullopt;
}

Headers headersFor(const std::string& token) {
    return {{"Authorization", "Bearer " + token}, {"x-xai-token-auth", "xai-grok-cli"}};
}

// The billing and settings requests with a live token.
void ask(HttpClient& web, const std::string& api, const std::string& token, double now,
         std::function<void(UsageOutcome)> done) {
    get(web, api + "/v1/billing?format=credits", headersFor(token),
        [web = &web, api, token, now, done](Answer billing) {
            if (billing.kind == Answer::Kind::unauthorized) return done(UsageOutcome::signedOut());
            if (billing.kind != Answer::Kind::object) return done(UsageOutcome::failed());
            get(*web, api + "/v1/settings", headersFor(token),
                [billing = std::move(billing.object), now, done](Answer settings) {
                    std::optional<std::string> plan;
                    const json* tier = settings.kind == Answer::Kind::object
                                           ? member(settings.object, "subscription_tier_display")
                                           : nullptr;
                    if (tier && tier->is_string()) plan = tier->get<std::string>();
                    done(parseGrok(billing, plan, now));
                });
        });
}

}  // namespace

std::optional<std::string> grokToken(std::string_view fileBytes, double now, std::string_view signInHost) {
    const json file = json::parse(fileBytes, nullptr, false);
    if (file.is_discarded() || !file.is_object()) return std::nullopt;
    std::vector<std::pair<std::string, const json*>> signIns;
    for (const auto& [key, value] : file.items())
        if (value.is_object()) signIns.emplace_back(key, &value);
    const auto named = [signInHost](const std::string& key) {
        return !signInHost.empty() && key.find(signInHost) != std::string::npos;
    };
    std::stable_sort(signIns.begin(), signIns.end(), [&named](const auto& a, const auto& b) {
        if (named(a.first) != named(b.first)) return named(a.first);
        return a.first < b.first;
    });
    for (const auto& [key, signIn] : signIns) {
        const json* token = member(*signIn, "key");
        if (signIn->empty() || !token || !token->is_string() || token->get_ref<const std::string&>().empty()) continue;
        const auto expiry = date(member(*signIn, "expires_at"));
        if (!expiry || *expiry > now) return token->get<std::string>();
    }
    return std::nullopt;
}

UsageOutcome parseGrok(const json& billing, const std::optional<std::string>& plan, double at) {
    const json* config = member(billing, "config");
    const json& figures = config && config->is_object() ? *config : billing;
    const json* period = member(figures, "currentPeriod");
    if (period && !period->is_object()) period = nullptr;
    std::optional<double> resetsAt = period ? date(member(*period, "end")) : std::nullopt;
    if (!resetsAt) resetsAt = date(member(figures, "billingPeriodEnd"));
    const auto reading = [&](std::optional<double> fraction) {
        std::vector<Meter> meters;
        if (fraction)
            meters.push_back(Meter{periodLabel(period), *fraction, resetsAt, std::nullopt, std::nullopt, std::nullopt});
        return UsageOutcome::of(
            UsageReading{UsageProvider::grok, plan, std::move(meters), std::nullopt, fraction.has_value(), at});
    };
    const auto percent = number(member(figures, "creditUsagePercent"));
    const auto used = valueOf(figures, "onDemandUsed");
    const auto cap = valueOf(figures, "onDemandCap");
    if (percent) return reading(*percent / 100);
    if (used && cap) {
        if (*cap > 0) return reading(*used / *cap);
        if (*cap == 0) return reading(std::nullopt);
    } else if (cap && *cap == 0 && !used) {
        return reading(std::nullopt);
    }
    const auto limit = valueOf(figures, "monthlyLimit");
    if (limit && *limit == 0) return reading(std::nullopt);
    return UsageOutcome::failed();
}

void grok(Ports& ports, const std::filesystem::path& auth, double now, std::function<void(UsageOutcome)> done) {
    const auto bytes = readSignIn(auth);
    if (!bytes) return done(UsageOutcome::signedOut());
    const std::string host = ports.hosts.grokSignInHost;
    if (auto token = grokToken(*bytes, now, host)) return ask(ports.web, ports.hosts.grokAPI, *token, now, done);

    const auto cli = grokCLI(ports.home);
    if (!cli) return done(UsageOutcome::signedOut());
    AgentCLI::Exchange exchange;
    exchange.executable = *cli;
    exchange.arguments = {"models"};
    exchange.timeoutSeconds = kGrokRenewTimeoutSeconds;
    exchange.baseEnvironment = ports.environment;
    exchange.isComplete = [](const AgentCLI::Lines& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return withInvalidUtf8Replaced(line).find("Default model") != std::string::npos;
        });
    };
    // Running it lets the command line renew its sign-in; what it says does not matter.
    AgentCLI::exchange(ports.processes, ports.scheduler, std::move(exchange),
                       [web = &ports.web, clock = &ports.clock, api = ports.hosts.grokAPI, host, auth, now,
                        done](const Result<AgentCLI::Lines, AgentCLI::ExchangeError>&) {
                           const auto renewed = readSignIn(auth);
                           const auto token = renewed ? grokToken(*renewed, clock->now(), host) : std::nullopt;
                           if (!token) return done(UsageOutcome::signedOut());
                           ask(*web, api, *token, now, done);
                       });
}

}  // namespace nimbril::RemoteUsage
