#include "app/sources/builtins/usage/claude_meters.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/base/ascii.h"
#include "app/base/text_pieces.h"
#include "app/sources/builtins/usage/claude_values.h"

namespace nimbril::ClaudeUsage {
namespace {

using json = nlohmann::json;

constexpr std::size_t kMostMeters = 4;

constexpr std::array<std::pair<const char*, const char*>, 4> kWindows{{
    {"five_hour", "Session"},
    {"seven_day", "Week"},
    {"seven_day_opus", "Opus"},
    {"seven_day_sonnet", "Sonnet"},
}};

bool isListForm(const json* limits) {
    if (!limits || !limits->is_array() || limits->empty()) return false;
    for (const json& entry : *limits)
        if (!entry.is_object()) return false;
    return true;
}

std::vector<Meter> listMeters(const json& limits) {
    std::optional<Meter> headline;
    std::vector<Meter> out;
    for (const json& entry : limits) {
        const auto percent = number(member(&entry, "percent"));
        if (!percent) continue;
        Meter meter;
        meter.label = label(textMember(&entry, "kind"), textMember(&entry, "group"), objectMember(&entry, "scope"));
        meter.fraction = *percent / 100;
        meter.resetsAt = date(member(&entry, "resets_at"));
        meter.level = level(textMember(&entry, "severity"));
        if (!headline && flag(member(&entry, "is_active")) == true)
            headline = std::move(meter);
        else
            out.push_back(std::move(meter));
    }
    if (headline) out.insert(out.begin(), std::move(*headline));
    return out;
}

std::vector<Meter> windowMeters(const json& rateLimits) {
    std::vector<Meter> out;
    for (const auto& [key, name] : kWindows) {
        const json* window = objectMember(&rateLimits, key);
        const auto utilization = number(member(window, "utilization"));
        if (!utilization) continue;
        Meter meter;
        meter.label = name;
        meter.fraction = *utilization / 100;
        meter.resetsAt = date(member(window, "resets_at"));
        out.push_back(std::move(meter));
    }
    return out;
}

std::string capitalisedWords(std::string_view text) {
    std::string out;
    for (std::string_view word : nonEmptyPieces(text, '_')) {
        if (!out.empty()) out += ' ';
        out += asciiUppercased(word.substr(0, 1));
        out += asciiLowercased(word.substr(1));
    }
    return out;
}

}  // namespace

std::vector<Meter> meters(const json& rateLimits) {
    const json* limits = member(&rateLimits, "limits");
    std::vector<Meter> out = isListForm(limits) ? listMeters(*limits) : windowMeters(rateLimits);
    if (auto extra = extraUsage(objectMember(&rateLimits, "spend"))) out.push_back(std::move(*extra));
    if (out.size() > kMostMeters) out.resize(kMostMeters);
    return out;
}

std::string label(const std::optional<std::string>& kind, const std::optional<std::string>& group, const json* scope) {
    if (scope) {
        auto name = textMember(objectMember(scope, "model"), "display_name");
        if (!name) name = textMember(objectMember(scope, "surface"), "display_name");
        if (name && !name->empty()) return *name;
    }
    const std::optional<std::string>& key = kind ? kind : group;
    if (key == "session") return "Session";
    if (key == "weekly_all" || key == "weekly") return "Week";
    if (group == "session") return "Session";
    if (group == "weekly") return "Week";
    if (group == "monthly") return "Month";
    return capitalisedWords(kind ? *kind : "Limit");
}

std::optional<MeterLevel> level(const std::optional<std::string>& severity) {
    if (!severity) return std::nullopt;
    return meterLevelFromName(*severity);
}

std::optional<Meter> extraUsage(const json* spend) {
    if (!spend || !spend->is_object() || flag(member(spend, "enabled")) != true) return std::nullopt;
    const auto used = money(member(spend, "used"));
    if (!used) return std::nullopt;
    const auto limit = money(member(spend, "limit"));
    if (!limit || !(limit->amount > 0)) return std::nullopt;
    Meter meter;
    meter.label = "Extra usage";
    meter.fraction = used->amount / limit->amount;
    meter.used = TypedValue::currency(used->amount, used->code);
    meter.limit = TypedValue::currency(limit->amount, limit->code);
    meter.level = level(textMember(spend, "severity"));
    return meter;
}

std::optional<Money> money(const json* value) {
    if (!value || !value->is_object()) return std::nullopt;
    const auto minor = number(member(value, "amount_minor"));
    if (!minor) return std::nullopt;
    const double exponent = number(member(value, "exponent")).value_or(2);
    return Money{*minor / std::pow(10.0, exponent), textMember(value, "currency").value_or("USD")};
}

}  // namespace nimbril::ClaudeUsage
