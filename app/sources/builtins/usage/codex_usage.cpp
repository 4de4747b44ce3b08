#include "app/sources/builtins/usage/codex_usage.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/claude_values.h"
#include "app/base/finite_decimal.h"

namespace nimbril::CodexUsage {
namespace {

using json = nlohmann::json;
using ClaudeUsage::date;
using ClaudeUsage::member;
using ClaudeUsage::number;
using ClaudeUsage::objectMember;
using ClaudeUsage::textMember;

constexpr std::size_t kMostMeters = 4;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kMinutesPerDay = 1440;

struct Line {
    std::int64_t id;
    json value;
};

std::optional<Line> idLine(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    const json* id = member(&value, "id");
    if (!id || !(id->is_number_integer() || id->is_number_unsigned())) return std::nullopt;
    if (id->is_number_unsigned() && id->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return Line{id->get<std::int64_t>(), std::move(value)};
}

// Minutes as a whole number, the fraction dropped; nothing beyond 64-bit integers.
std::optional<std::int64_t> wholeMinutes(std::optional<double> minutes) {
    constexpr double kBound = 9223372036854775808.0;
    if (!minutes || !std::isfinite(*minutes)) return std::nullopt;
    const double whole = std::trunc(*minutes);
    if (whole < -kBound || whole >= kBound) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::vector<Meter> windows(const json& limit) {
    std::vector<Meter> out;
    for (const char* key : {"primary", "secondary"}) {
        const json* window = objectMember(&limit, key);
        const auto percent = number(member(window, "usedPercent"));
        if (!percent) continue;
        Meter meter;
        meter.fraction = *percent / 100;
        meter.label = label(wholeMinutes(number(member(window, "windowDurationMins"))));
        meter.resetsAt = date(member(window, "resetsAt"));
        out.push_back(std::move(meter));
    }
    return out;
}

std::optional<double> creditBalance(const json& credits) {
    const json* has = member(&credits, "hasCredits");
    if (!has || *has != true) return std::nullopt;
    const json* unlimited = member(&credits, "unlimited");
    if (unlimited && *unlimited == true) return std::nullopt;
    const json* balance = member(&credits, "balance");
    if (auto value = number(balance)) return value;
    if (balance && balance->is_string()) return finiteDecimal(balance->get_ref<const std::string&>());
    return std::nullopt;
}

// Half a unit rounds away from zero; `minutes` is positive here.
std::int64_t roundedUnits(std::int64_t minutes, std::int64_t unit) {
    return minutes / unit + (minutes % unit * 2 >= unit ? 1 : 0);
}

UsageReading build(const json& result, const json& limits, const json* account, double at) {
    auto planType = textMember(&limits, "planType");
    if (!planType) planType = textMember(account, "planType");
    std::vector<Meter> meters = windows(limits);
    if (const json* further = objectMember(&result, "rateLimitsByLimitId")) {
        const std::string mainId = textMember(&limits, "limitId").value_or("codex");
        // Objects keep their members in a std::map, so they come sorted by key as plain texts.
        for (const auto& [key, value] : further->items()) {
            if (key == mainId || !value.is_object()) continue;
            auto found = windows(value);
            if (found.empty()) continue;
            found.front().label = textMember(&value, "limitName").value_or(key);
            meters.push_back(std::move(found.front()));
        }
    }
    std::optional<double> credits;
    if (const json* c = objectMember(&limits, "credits")) credits = creditBalance(*c);
    if (meters.size() > kMostMeters) meters.resize(kMostMeters);
    return UsageReading{UsageProvider::codex, planName(planType), headlineFirst(std::move(meters)), credits, true, at};
}

}  // namespace

bool isComplete(const std::vector<std::string>& lines) {
    bool rateLimits = false;
    bool account = false;
    for (const std::string& text : lines) {
        const auto line = idLine(text);
        if (!line) continue;
        rateLimits = rateLimits || line->id == 2;
        account = account || line->id == 3;
    }
    return rateLimits && account;
}

UsageOutcome parse(const std::vector<std::string>& lines, double at) {
    if (lines.empty()) return UsageOutcome::failed();
    std::optional<json> result;
    bool rateLimitError = false;
    bool accountAnswered = false;
    std::optional<json> account;
    for (const std::string& text : lines) {
        auto line = idLine(text);
        if (!line) continue;
        if (line->id == 2) {
            const json* r = objectMember(&line->value, "result");
            result = r ? std::optional<json>(*r) : std::nullopt;
            rateLimitError = member(&line->value, "error") != nullptr;
        } else if (line->id == 3) {
            const json* r = objectMember(&line->value, "result");
            if (!r) continue;
            accountAnswered = true;
            const json* a = objectMember(r, "account");
            account = a ? std::optional<json>(*a) : std::nullopt;
        }
    }
    if (accountAnswered && !account) return UsageOutcome::signedOut();
    if (account && textMember(&*account, "type") == "apiKey")
        return UsageOutcome::of(UsageReading{UsageProvider::codex, std::nullopt, {}, std::nullopt, false, at});
    if (rateLimitError || !result) return UsageOutcome::failed();
    const json* limits = objectMember(&*result, "rateLimits");
    if (!limits) return UsageOutcome::failed();
    return UsageOutcome::of(build(*result, *limits, account ? &*account : nullptr, at));
}

std::string label(std::optional<std::int64_t> minutes) {
    if (!minutes || *minutes <= 0) return "Limit";
    switch (*minutes) {
        case 300:
            return "Session";
        case 10080:
            return "Week";
        case 40320:
        case 43200:
        case 44640:
            return "Month";
        default:
            break;
    }
    if (*minutes < kMinutesPerDay) return std::to_string(roundedUnits(*minutes, kMinutesPerHour)) + "-hour";
    return std::to_string(roundedUnits(*minutes, kMinutesPerDay)) + "-day";
}

std::optional<std::string> planName(const std::optional<std::string>& planType) {
    if (!planType || planType->empty() || *planType == "unknown") return std::nullopt;
    std::string name = *planType;
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "ChatGPT " + name;
}

std::vector<Meter> headlineFirst(std::vector<Meter> meters) {
    if (meters.empty()) return meters;
    std::size_t best = 0;
    for (std::size_t i = 1; i < meters.size(); ++i)
        if (meters[i].fraction > meters[best].fraction) best = i;
    if (!(meters.front().fraction < meters[best].fraction)) return meters;
    std::rotate(meters.begin(), meters.begin() + static_cast<std::ptrdiff_t>(best),
                meters.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    return meters;
}

}  // namespace nimbril::CodexUsage
