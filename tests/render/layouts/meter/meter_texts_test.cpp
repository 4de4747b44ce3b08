#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/render/layouts/meter/meter_style.h"
#include "app/render/layouts/meter/meter_texts.h"

namespace nimbril {
namespace meter_texts_test {

// ICU 72 puts a narrow no-break space before the day period.
#define NARROW "\u202F"

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
// Tuesday 2026-03-10 10:00 in Berlin (09:00 UTC).
constexpr double kNow = 1773133200;
const MeterText::TextClock kClock{kNow, "Europe/Berlin", "en_US"};

Meter meter(std::string label, double fraction, std::optional<double> resetsAt = std::nullopt) {
    Meter m;
    m.label = std::move(label);
    m.fraction = fraction;
    m.resetsAt = resetsAt;
    return m;
}

Vesk card(VeskState state, std::optional<std::string> subtitle = std::nullopt) {
    Vesk vesk;
    vesk.payload.title = "Usage";
    vesk.payload.subtitle = std::move(subtitle);
    vesk.payload.state = state;
    return vesk;
}

TEST(MeterResetTime, ReadsToTheMinuteAndAsShortAsTheDistanceAllows) {
    struct Case {
        double resetsAt;
        std::string text;
    };
    const Case cases[] = {
        {kNow + 4 * kHour + 59 * kMinute + 40, "3" NARROW "PM"},  // 14:59:40 rounds to 15:00
        {kNow + 5 * kHour + 30 * kMinute + 10, "3:30" NARROW "PM"},
        {kNow + 13 * kHour + 59 * kMinute + 45, "Wed 12" NARROW "AM"},  // rounds to midnight
        {kNow + 3 * kDay + 5 * kHour, "Fri 3" NARROW "PM"},
        {kNow + 6 * kDay, "Mon 10" NARROW "AM"},
        {kNow + 7 * kDay, "Mar 17"},
        {kNow - kDay, "Mar 9"},
        {kNow - 2 * kHour, "8" NARROW "AM"},  // earlier today
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterText::resetTime(c.resetsAt, kNow, "Europe/Berlin", "en_US"), c.text) << c.resetsAt - kNow;
}

TEST(MeterCaption, JoinsTheUseAndAFutureReset) {
    Meter both = meter("Session", 0.4, kNow + 5 * kHour);
    both.used = TypedValue::number(20, std::nullopt, 0);
    both.limit = TypedValue::number(50, std::nullopt, 0);
    Meter usedOnly = meter("Session", 0.4);
    usedOnly.used = TypedValue::number(20, std::nullopt, 0);
    Meter pairWithPastReset = both;
    pairWithPastReset.resetsAt = kNow;
    struct Case {
        Meter meter;
        bool capitalized;
        std::optional<std::string> caption;
    };
    const Case cases[] = {
        {both, true, "20 of 50 \u00B7 Resets 3" NARROW "PM"},
        {both, false, "20 of 50 \u00B7 resets 3" NARROW "PM"},
        {pairWithPastReset, true, "20 of 50"},
        {usedOnly, true, std::nullopt},
        {meter("Week", 0.1, kNow - kMinute), true, std::nullopt},
        {meter("Week", 0.1, kNow + 2 * kDay), false, "resets Thu 10" NARROW "AM"},
    };
    for (const Case& c : cases) EXPECT_EQ(MeterText::caption(c.meter, c.capitalized, kClock), c.caption);
}

TEST(MeterShortLabel, FitsTheEar) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Session", "5h"},
        {"WEEK", "wk"},
        {"month", "mo"},
        {"Day", "day"},
        {"5-hour", "5h"},
        {"12-day", "12d"},
        {"5-Hour", "5-Hour"},
        {"Daily", "Daily"},
        {"Opus weekly", std::nullopt},
        {"Crédit", "Crédit"},  // six characters, seven bytes
        {"-hour", "-hour"},
        {"5-hours", std::nullopt},
        {"5-day ", "5-day "},
        {"x5-day", "x5-day"},
        {"5-hourday", std::nullopt},
        {"007-day", "007d"},
        // Long labels are read in one pass.
        {std::string(1 << 20, '9') + "-day", std::string(1 << 20, '9') + "d"},
        {std::string(1 << 20, '9'), std::nullopt},
    };
    for (const auto& [label, shown] : cases) EXPECT_EQ(MeterText::shortLabel(label), shown) << label;
}

TEST(MeterSummary, LeadsWithTheFirstMetersCaption) {
    struct Case {
        std::vector<Meter> meters;
        std::optional<std::string> summary;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{meter("Session", 0.42)}, std::nullopt},
        {{meter("Session", 0.42), meter("Week", 0.7)}, "Session \u00B7 Week 70%"},
        {{meter("Session", 0.42, kNow + 5 * kHour), meter("Week", 0.7), meter("Opus", 1.25)},
         "Session resets 3" NARROW "PM \u00B7 Week 70% \u00B7 Opus 125%"},
        {{meter("Credits", 0.1, kNow + 5 * kHour)}, "Credits reset 3" NARROW "PM"},
        {{meter("Class", 0.1, kNow + 5 * kHour)}, "Class resets 3" NARROW "PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(MeterText::summary(MeterContent{c.meters}, kClock), c.summary);
}

TEST(MeterPercent, ComesFromTheRawFraction) {
    const std::pair<double, std::string> cases[] = {{0.42, "42%"}, {1.25, "125%"}, {-0.2, "-20%"}, {-0.001, "0%"}};
    for (const auto& [fraction, text] : cases) EXPECT_EQ(MeterText::percent(fraction, "en_US"), text) << fraction;
    // Bars and rings draw the share kept within their length.
    EXPECT_EQ(MeterStyle::drawnFraction(1.25), 1);
    EXPECT_EQ(MeterStyle::drawnFraction(-0.2), 0);
    EXPECT_EQ(MeterStyle::drawnFraction(0.3), 0.3);
}

TEST(MeterSpokenLabel, NamesEveryMeterAndTheState) {
    const MeterContent content{{meter("Session", 0.42, kNow + 5 * kHour), meter("Week", 0.7)}};
    EXPECT_EQ(MeterText::accessibilityLabel(card(VeskState::Running, "Pro plan"), content, kClock),
              "Usage, Pro plan, Session 42% used, Resets 3" NARROW "PM, Week 70% used, running");

    // A card that went stale 30 s after its update says how old it is.
    Vesk stale = card(VeskState::Running);
    stale.isStale = true;
    stale.receivedAt = kNow - 30;
    const MeterContent none{};
    EXPECT_EQ(MeterText::accessibilityLabel(stale, none, kClock), "Usage, updated just now, out of date");
    stale.receivedAt = kNow - 120;
    EXPECT_EQ(MeterText::accessibilityLabel(stale, none, kClock), "Usage, updated 2m ago, out of date");
}

TEST(MeterTone, LevelThenThresholdsAndTheCardsStateForAHeadline) {
    Meter warned = meter("Session", 0.99);
    warned.level = MeterLevel::Warning;
    Meter calm = meter("Session", 0.99);
    calm.level = MeterLevel::Normal;
    Vesk offline = card(VeskState::Offline);
    struct Case {
        Meter meter;
        Vesk vesk;
        bool headline;
        Tone tone;
    };
    const Case cases[] = {
        {warned, card(VeskState::Running), false, Tone::Warning},
        {calm, card(VeskState::Running), false, Tone::Neutral},
        {meter("S", 0.7999), card(VeskState::Running), false, Tone::Neutral},
        {meter("S", 0.8), card(VeskState::Running), false, Tone::Warning},
        {meter("S", 0.95), card(VeskState::Running), false, Tone::Critical},
        {meter("S", 0.99), offline, true, Tone::Neutral},
        {warned, offline, false, Tone::Neutral},
        {meter("S", 0.99), card(VeskState::Attention), true, Tone::Warning},
        {meter("S", 0.99), card(VeskState::Attention), false, Tone::Critical},
        {meter("S", 0.1), card(VeskState::Failure), true, Tone::Critical},
        {meter("S", 0.1), card(VeskState::Failure), false, Tone::Neutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterStyle::tone(c.meter, c.vesk, c.headline), c.tone) << c.meter.fraction << " " << c.headline;
}

}  // namespace meter_texts_test
}  // namespace nimbril
