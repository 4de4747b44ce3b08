#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/usage/usage_reading.h"

namespace nimbril {
namespace usage_reading_test {

using json = nlohmann::json;

// Seconds since 1970 of 2001-01-01 00:00:00 UTC, the origin of stored times.
constexpr double kSince2001 = 978307200;
constexpr double kT = 1'750'000'000;

Meter meterResetting(std::string label, std::optional<double> at) {
    Meter meter;
    meter.label = std::move(label);
    meter.fraction = 0.5;
    meter.resetsAt = at;
    return meter;
}

UsageReading reading(std::vector<Meter> meters = {}) {
    return UsageReading{UsageProvider::claude, std::nullopt, std::move(meters), std::nullopt, true, kT};
}

std::optional<UsageReading> read(const json& stored) {
    try {
        return stored.get<UsageReading>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

TEST(UsageProvider, IsMadeFromItsExactRawValueOnly) {
    EXPECT_EQ(usageProviderFromRaw("copilot"), UsageProvider::copilot);
    EXPECT_EQ(usageProviderFromRaw("Copilot"), std::nullopt);
    EXPECT_EQ(usageProviderFromRaw("claude "), std::nullopt);
    for (UsageProvider provider : kAllUsageProviders) EXPECT_EQ(usageProviderFromRaw(rawValue(provider)), provider);
    EXPECT_TRUE(readsThroughCLI(UsageProvider::claude));
    EXPECT_TRUE(readsThroughCLI(UsageProvider::codex));
    EXPECT_FALSE(readsThroughCLI(UsageProvider::cursor));
    EXPECT_FALSE(readsThroughCLI(UsageProvider::copilot));
    EXPECT_FALSE(readsThroughCLI(UsageProvider::grok));
}

TEST(UsageReading, NextResetIsTheEarliestStrictlyLaterOne) {
    const auto r = reading({meterResetting("a", kT - 60), meterResetting("b", kT), meterResetting("c", kT + 3600),
                            meterResetting("d", kT + 300), meterResetting("e", std::nullopt)});
    EXPECT_EQ(r.nextReset(kT), kT + 300);
    EXPECT_EQ(reading({meterResetting("a", kT - 60), meterResetting("b", kT)}).nextReset(kT), std::nullopt);
    EXPECT_EQ(reading({meterResetting("e", std::nullopt)}).nextReset(kT), std::nullopt);
    EXPECT_EQ(reading().nextReset(kT), std::nullopt);
}

TEST(UsageReading, StoresWithoutNilPlanAndCreditsAndReadsBackEqual) {
    const auto r = reading();
    const json stored = r;
    EXPECT_EQ(stored.dump(), R"({"fetchedAt":)" + json(kT - kSince2001).dump() +
                                 R"(,"hasPlanLimits":true,"meters":[],"provider":"claude"})");
    EXPECT_EQ(read(stored), r);
}

TEST(UsageReading, FullReadingRoundTripsWithTimesSince2001) {
    Meter money = meterResetting("Extra usage", kT + 100);
    money.used = TypedValue::currency(25, "EUR");
    money.limit = TypedValue::currency(100, "EUR");
    money.level = MeterLevel::Warning;
    const UsageReading r{
        UsageProvider::codex, "Pro", {money, meterResetting("Week", std::nullopt)}, 12.5, false, kT + 0.25};
    const json stored = r;
    EXPECT_EQ(stored["plan"], "Pro");
    EXPECT_EQ(stored["credits"], 12.5);
    EXPECT_EQ(stored["fetchedAt"].get<double>(), kT + 0.25 - kSince2001);
    EXPECT_EQ(stored["meters"][0]["resetsAt"].get<double>(), kT + 100 - kSince2001);
    EXPECT_EQ(stored["meters"][0]["level"], "warning");
    EXPECT_FALSE(stored["meters"][1].contains("resetsAt"));
    EXPECT_EQ(read(stored), r);
}

TEST(UsageReading, DamagedRecordsAreUnreadable) {
    const json good = reading();
    struct Case {
        const char* name;
        json record;
    };
    auto with = [&](const char* key, json value) {
        json changed = good;
        changed[key] = std::move(value);
        return changed;
    };
    auto without = [&](const char* key) {
        json changed = good;
        changed.erase(key);
        return changed;
    };
    const Case cases[] = {
        {"capital provider", with("provider", "Claude")},
        {"unknown provider", with("provider", "gemini")},
        {"provider number", with("provider", 1)},
        {"no hasPlanLimits", without("hasPlanLimits")},
        {"hasPlanLimits number", with("hasPlanLimits", 1)},
        {"no meters", without("meters")},
        {"meters object", with("meters", json::object())},
        {"meter without fraction", with("meters", json::parse(R"([{"label":"Week"}])"))},
        {"meter with bad level", with("meters", json::parse(R"([{"label":"Week","fraction":0.1,"level":"x"}])"))},
        {"no fetchedAt", without("fetchedAt")},
        {"fetchedAt text", with("fetchedAt", "now")},
        {"plan number", with("plan", 3)},
        {"not an object", json::array()},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.record), std::nullopt) << c.name;
    EXPECT_EQ(read(with("unknown", 5)), reading()) << "unknown keys are ignored";
}

TEST(UsageOutcome, EqualityFollowsTheCaseAndTheReading) {
    auto later = reading();
    later.fetchedAt += 1;
    EXPECT_NE(reading(), later);
    EXPECT_EQ(UsageOutcome::signedOut(), UsageOutcome::signedOut());
    EXPECT_NE(UsageOutcome::of(reading()), UsageOutcome::failed());
    EXPECT_NE(UsageOutcome::of(reading()), UsageOutcome::of(later));
    EXPECT_EQ(UsageOutcome::of(reading()), UsageOutcome::of(reading()));
    EXPECT_NE(UsageOutcome::noPlan(), UsageOutcome::failed());
}

}  // namespace usage_reading_test
}  // namespace nimbril
