#include "app/gallery/usage_fixtures.h"

#include <cmath>

#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/usage/codex_usage.h"
#include "app/sources/builtins/usage/spend_payloads.h"
#include "app/sources/builtins/usage/usage_payloads.h"

namespace nimbril {
namespace {

Meter meter(std::string label, double fraction, std::optional<double> resetsAt,
            std::optional<TypedValue> used = std::nullopt, std::optional<TypedValue> limit = std::nullopt) {
    Meter made;
    made.label = std::move(label);
    made.fraction = fraction;
    made.resetsAt = resetsAt;
    made.used = std::move(used);
    made.limit = std::move(limit);
    return made;
}

TypedValue dollars(double amount) { return TypedValue::currency(amount, "USD"); }

// US dollars a day, oldest first: 106.5 in all, 36.6 over the last seven days.
constexpr double kDailySpend[31] = {0.8, 1.2, 0.4, 2.1, 3.3, 1.9, 0.2, 0.0, 2.8, 4.1, 3.6, 2.2, 5.4, 6.1, 1.3, 0.9,
                                    3.9, 4.4, 2.7, 5.8, 7.2, 3.1, 1.6, 4.9, 6.6, 5.2, 3.8, 7.9, 6.4, 4.2, 2.5};

}  // namespace

Vesk UsageFixtures::card(const VeskDraft& draft, SceneCardMarks marks) const {
    return sceneCard(draft.payload(source().id, 1, now), source(), now, marks);
}

Vesk UsageFixtures::claude(double session, double week, bool extra, bool stale, bool loud) const {
    std::vector<Meter> meters = CodexUsage::headlineFirst(
        {meter("Session", session, now + 8040), meter("Week", week, now + 356400), meter("Fable", 0.08, now + 356400)});
    if (extra) meters.push_back(meter("Extra usage", 0.25, std::nullopt, dollars(12.5), dollars(50)));
    const double fetchedAt = stale ? now - 10800 : now;
    const UsageReading reading{UsageProvider::claude, "Max 5x", std::move(meters), std::nullopt, true, fetchedAt};
    Vesk made = card(UsagePayloads::reading(reading, now), {.loud = loud, .stale = stale});
    made.receivedAt = fetchedAt;
    return made;
}

Vesk UsageFixtures::codex(double session, double week, std::optional<double> credits) const {
    std::vector<Meter> meters =
        CodexUsage::headlineFirst({meter("Session", session, now + 13200), meter("Week", week, now + 190800)});
    const UsageReading reading{UsageProvider::codex, "ChatGPT Plus", std::move(meters), credits, true, now};
    return card(UsagePayloads::reading(reading, now));
}

Vesk UsageFixtures::codexFree() const {
    const UsageReading reading{UsageProvider::codex, "ChatGPT Free", {meter("Month", 0.04, now + 2505600)},
                               std::nullopt,         true,           now};
    return card(UsagePayloads::reading(reading, now));
}

std::vector<Vesk> UsageFixtures::others() const {
    const double month = now + 1641600;
    const UsageReading readings[] = {
        {UsageProvider::cursor,
         "Pro",
         {meter("Month", 0.61, month), meter("On-demand", 0.25, month, dollars(5), dollars(20))},
         std::nullopt,
         true,
         now},
        {UsageProvider::copilot, "Pro", {meter("Premium requests", 0.42, month)}, std::nullopt, true, now},
        {UsageProvider::grok, "SuperGrok", {meter("Week", 0.125, now + 345600)}, std::nullopt, true, now},
    };
    std::vector<Vesk> cards;
    for (const UsageReading& reading : readings) cards.push_back(card(UsagePayloads::reading(reading, now)));
    return cards;
}

SpendReading UsageFixtures::spendReading(SpendProvider provider) const {
    // Days are whole UTC days, which have no clock changes.
    const double today = std::floor(now / 86400) * 86400;
    const double share = provider == SpendProvider::openai ? 0.6 : 1.0;
    SpendReading reading{provider, {}, now};
    for (int i = 0; i <= 30; ++i) reading.days.push_back({today + (i - 30) * 86400.0, kDailySpend[i] * share});
    return reading;
}

Vesk UsageFixtures::spend(SpendProvider provider, std::optional<double> budget, bool loud) const {
    return card(UsagePayloads::spend(spendReading(provider), budget, now), {.loud = loud});
}

const VeskSource& UsageFixtures::source() {
    static const VeskSource made = [] {
        const SourceDescriptor& usage = BuiltinDescriptors::usage();
        return VeskSource{usage.id, usage.title, usage.icon, usage.color};
    }();
    return made;
}

}  // namespace nimbril
