#include "app/sources/builtins/usage/spend_payloads.h"

#include "app/design/formatting.h"

namespace nimbril::UsagePayloads {
namespace {

using Role = VeskAction::Role;

constexpr double kStaleAfterSeconds = 7200;
// Warning and critical (from 0.95) both call for attention; the meter views tell them apart.
constexpr double kWarningFraction = 0.8;
constexpr double kCompactFrom = 10;
constexpr int kLastDays = 7;

VeskDraft card(SpendProvider provider, std::string subtitle) {
    VeskDraft draft;
    draft.key = std::string(rawValue(provider)) + "-api";
    draft.title = provider == SpendProvider::anthropic ? "Anthropic API" : "OpenAI API";
    draft.icon = provider == SpendProvider::anthropic ? "asterisk.circle" : "hexagon.fill";
    draft.subtitle = std::move(subtitle);
    draft.content = messageStatContent();
    return draft;
}

std::string costPage(SpendProvider provider, const UsageHosts& hosts) {
    return provider == SpendProvider::anthropic ? hosts.anthropicConsole + "/cost" : hosts.openAIPlatform + "/usage";
}

TypedValue dollars(double amount) { return TypedValue::currency(amount, "USD"); }

std::string amountText(double amount, const UsageCardSettings& settings) {
    const auto density = amount < kCompactFrom ? Formatting::Density::regular : Formatting::Density::compact;
    return Formatting::string(dollars(amount), density, settings.locale);
}

}  // namespace

VeskDraft spend(const SpendReading& reading, std::optional<double> budget, double now,
                const UsageCardSettings& settings) {
    const double monthToDate = reading.monthToDate(now);
    VeskDraft draft = card(reading.provider, "This month");
    draft.url = costPage(reading.provider, settings.hosts);
    draft.facts = {{"Last 7 days", dollars(reading.lastDays(kLastDays, now))}};
    draft.staleAfter = reading.fetchedAt + kStaleAfterSeconds;

    if (!budget || !(*budget > 0)) {
        StatContent stat{dollars(monthToDate), std::nullopt, std::nullopt, std::nullopt, false};
        if (reading.days.size() >= 2) {
            stat.series.emplace();
            for (const auto& day : reading.days) stat.series->push_back(day.amount);
        }
        draft.content = std::move(stat);
        return draft;
    }

    const double fraction = monthToDate / *budget;
    Meter meter;
    meter.label = "Budget";
    meter.fraction = fraction;
    meter.used = dollars(monthToDate);
    meter.limit = dollars(*budget);
    draft.content = MeterContent{{std::move(meter)}};
    if (fraction >= kWarningFraction) {
        draft.state = VeskState::Attention;
        const std::string limit = amountText(*budget, settings);
        draft.subtitle = monthToDate < *budget
                             ? amountText(monthToDate, settings) + " of this month’s " + limit + " budget spent"
                             : "Over this month’s " + limit + " budget";
    }
    return draft;
}

VeskDraft spendLoading(SpendProvider provider, const UsageCardSettings& settings) {
    VeskDraft draft = card(provider, "Checking what it’s cost…");
    draft.url = costPage(provider, settings.hosts);
    return draft;
}

VeskDraft spendUnauthorized(SpendProvider provider) {
    VeskDraft draft = card(provider, "That Admin key didn’t work");
    draft.actions = {VeskAction::button("settings", "Change Key", Role::Primary, "key")};
    return draft;
}

VeskDraft spendUnreachable(SpendProvider provider) {
    VeskDraft draft = card(provider, "Couldn’t get what it’s cost");
    draft.actions = {VeskAction::button("retry", "Try Again", Role::Primary, "arrow.clockwise")};
    return draft;
}

}  // namespace nimbril::UsagePayloads
