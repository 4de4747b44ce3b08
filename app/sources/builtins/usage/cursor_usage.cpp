#include "app/sources/builtins/usage/cursor_usage.h"

#include "app/base/base64.h"
#include "app/base/text_pieces.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"
#include "app/platform/database/database_reader.h"

#include <algorithm>
#include <vector>

namespace nimbril::RemoteUsage {
namespace {

using json = nlohmann::json;

constexpr const char* kTokenQuery = "SELECT value FROM ItemTable WHERE key = 'cursorAuth/accessToken'";
constexpr double kPercent = 100;
constexpr double kCentsPerDollar = 100;
// Cursor holds its database locked while it writes; a second is plenty for that.
constexpr double kBusySeconds = 1;

bool nonEmptyObject(const json* value) { return value && value->is_object() && !value->empty(); }

// used / limit, when both read and the limit is above 0.
std::optional<double> share(const json& figures) {
    const auto used = number(member(figures, "used"));
    const auto limit = number(member(figures, "limit"));
    if (!used || !limit || !(*limit > 0)) return std::nullopt;
    return *used / *limit;
}

std::optional<double> planShare(const json& plan) {
    auto percent = number(member(plan, "totalPercentUsed"));
    if (!percent) percent = number(member(plan, "autoPercentUsed"));
    if (percent) return *percent / kPercent;
    return share(plan);
}

std::optional<double> monthShare(const json& summary) {
    const json* individual = member(summary, "individualUsage");
    if (nonEmptyObject(individual)) {
        const json* plan = member(*individual, "plan");
        const json* enabled = plan ? member(*plan, "enabled") : nullptr;
        const bool planOff = nonEmptyObject(plan) && enabled && enabled->is_boolean() && !enabled->get<bool>();
        if (plan && plan->is_object() && !planOff) return planShare(*plan);
        const json* overall = member(*individual, "overall");
        if (overall && overall->is_object()) return share(*overall);
    }
    const json* team = member(summary, "teamUsage");
    const json* pooled = team ? member(*team, "pooled") : nullptr;
    if (pooled && pooled->is_object()) return share(*pooled);
    return std::nullopt;
}

std::optional<Meter> onDemand(const json& summary, std::optional<double> resetsAt) {
    const json* individual = member(summary, "individualUsage");
    if (!nonEmptyObject(individual)) return std::nullopt;
    const json* demand = member(*individual, "onDemand");
    if (!nonEmptyObject(demand)) return std::nullopt;
    const json* enabled = member(*demand, "enabled");
    if (!enabled || !enabled->is_boolean() || !enabled->get<bool>()) return std::nullopt;
    const auto fraction = share(*demand);
    if (!fraction) return std::nullopt;
    Meter meter{"On-demand", *fraction, resetsAt, std::nullopt, std::nullopt, std::nullopt};
    meter.used = TypedValue::currency(*number(member(*demand, "used")) / kCentsPerDollar, "USD");
    meter.limit = TypedValue::currency(*number(member(*demand, "limit")) / kCentsPerDollar, "USD");
    return meter;
}

}  // namespace

std::optional<std::string> cursorToken(const DatabaseReader& databases, const std::filesystem::path& database) {
    const auto bytes = databases.firstValue(database, kTokenQuery, kBusySeconds);
    if (!bytes) return std::nullopt;
    return decodeStoredText(*bytes);
}

std::optional<std::string> decodeStoredText(std::string_view bytes) {
    std::string text;
    if (bytes.size() >= 4 && bytes[1] == '\0' && bytes[3] == '\0') {
        if (bytes.size() % 2 != 0) return std::nullopt;
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            char32_t unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
            if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (i + 3 >= bytes.size()) return std::nullopt;
                const char32_t low =
                    static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
                if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
            appendUtf8(text, unit);
        }
    } else {
        if (!isValidUtf8(bytes)) return std::nullopt;
        text.assign(bytes);
    }
    const std::string_view trimmed = trimmedBy(text, [](char32_t c) { return c == U'"' || isWhiteSpace(c); });
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

std::optional<json> jwtClaims(std::string_view token) {
    const std::vector<std::string_view> parts = nonEmptyPieces(token, '.');
    if (parts.size() < 2) return std::nullopt;
    std::string payload(parts[1]);
    for (char& c : payload) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    while (payload.size() % 4 != 0) payload.push_back('=');
    const auto bytes = base64Decode(payload);
    if (!bytes) return std::nullopt;
    json claims = json::parse(*bytes, nullptr, false);
    if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
    return claims;
}

UsageOutcome parseCursor(const json& summary, double at) {
    const std::optional<double> resetsAt = date(member(summary, "billingCycleEnd"));
    std::vector<Meter> meters;
    if (const auto month = monthShare(summary))
        meters.push_back(Meter{"Month", *month, resetsAt, std::nullopt, std::nullopt, std::nullopt});
    if (auto demand = onDemand(summary, resetsAt)) meters.push_back(std::move(*demand));
    const json* unlimited = member(summary, "isUnlimited");
    const bool isUnlimited = unlimited && unlimited->is_boolean() && unlimited->get<bool>();
    if (meters.empty() && !isUnlimited) return UsageOutcome::failed();
    const bool limits = !meters.empty();
    return UsageOutcome::of(
        UsageReading{UsageProvider::cursor, cursorPlan(summary), std::move(meters), std::nullopt, limits, at});
}

std::optional<std::string> cursorPlan(const json& summary) {
    const json* type = member(summary, "membershipType");
    if (!type || !type->is_string() || type->get_ref<const std::string&>().empty()) return std::nullopt;
    std::string name;
    for (std::string_view word : nonEmptyPieces(type->get_ref<const std::string&>(), '_')) {
        if (!name.empty()) name.push_back(' ');
        std::size_t next = 0;
        decodeUtf8(word, next);
        name += uppercased(word.substr(0, next));
        name += word.substr(next);
    }
    if (name.empty()) return std::nullopt;
    return name;
}

namespace {

void cursorWithToken(Ports& ports, const std::optional<std::string>& token, double now,
                     std::function<void(UsageOutcome)> done) {
    if (!token) return done(UsageOutcome::signedOut());
    const auto claims = jwtClaims(*token);
    if (!claims || claims->empty()) return done(UsageOutcome::failed());
    const json* subject = member(*claims, "sub");
    if (!subject || !subject->is_string()) return done(UsageOutcome::failed());
    const std::vector<std::string_view> ids = nonEmptyPieces(subject->get_ref<const std::string&>(), '|');
    if (ids.empty()) return done(UsageOutcome::failed());
    const std::string user(ids.back());
    if (const auto expiry = number(member(*claims, "exp")); expiry && *expiry <= now)
        return done(UsageOutcome::signedOut());
    const Headers headers = {{"Cookie", "WorkosCursorSessionToken=" + user + "%3A%3A" + *token}};
    get(ports.web, ports.hosts.cursorWeb + "/api/usage-summary", headers, [now, done](const Answer& answer) {
        done(outcomeOf(
            answer, [now](const json& summary) { return parseCursor(summary, now); }, UsageOutcome::failed()));
    });
}

std::optional<std::string> storedToken(const Ports& ports, const std::filesystem::path& database) {
    return cursorToken(ports.databases, database);
}

}  // namespace

void cursor(Ports& ports, const std::filesystem::path& database, double now, std::function<void(UsageOutcome)> done) {
    // Cursor's database may be large, or held locked by Cursor for a while: it is read off the
    // main thread, and the request goes out from the main thread again.
    ports.background.get().run([ports, database, now, done = std::move(done)]() -> BackgroundWork::FollowUp {
        auto token = storedToken(ports, database);
        return [ports, token = std::move(token), now, done]() mutable { cursorWithToken(ports, token, now, done); };
    });
}

}  // namespace nimbril::RemoteUsage
