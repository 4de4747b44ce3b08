#include "app/render/layouts/countdown/countdown_cadence.h"
#include "app/render/layouts/countdown/countdown_rules.h"

#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace countdown_rules_test {

using namespace CountdownRules;

constexpr double kTarget = 1781000000;

Vesk countdownCard(VeskState state, double emittedAt, CountdownContent content) {
    Vesk vesk;
    vesk.payload.id = "webhook/launch";
    vesk.payload.title = "Launch";
    vesk.payload.state = state;
    vesk.payload.emittedAt = emittedAt;
    vesk.payload.content = content;
    vesk.receivedAt = emittedAt;
    return vesk;
}

CountdownContent countdown(double target = kTarget) {
    CountdownContent content;
    content.target = target;
    return content;
}

TEST(CountdownRulesTest, AFailureSentAtItsTargetIsTheCountdownClosing) {
    struct Case {
        VeskState state;
        double emittedAfterTarget;
        bool closed;
    };
    const Case cases[] = {
        {VeskState::Failure, 1.5, true},  {VeskState::Failure, -1.5, true}, {VeskState::Failure, 3, false},
        {VeskState::Failure, 2.0, false}, {VeskState::Offline, 0.5, true},  {VeskState::Success, 0, false},
        {VeskState::Empty, 600, true},    {VeskState::Running, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isClosed(countdownCard(c.state, kTarget + c.emittedAfterTarget, countdown()), countdown()), c.closed)
            << int(c.state) << " sent " << c.emittedAfterTarget << " s after";

    CountdownContent timer = countdown();
    timer.showsSeconds = true;
    EXPECT_FALSE(isClosed(countdownCard(VeskState::Empty, kTarget, timer), timer)) << "a timer never closes";
}

TEST(CountdownRulesTest, TimerModeAndFrozenTimers) {
    CountdownContent content = countdown();
    EXPECT_FALSE(isTimer(content));
    EXPECT_EQ(isFrozenTimer(content, VeskState::Idle), std::nullopt);
    content.showsSeconds = true;
    EXPECT_TRUE(isTimer(content));
    EXPECT_EQ(isFrozenTimer(content, VeskState::Running), std::nullopt) << "a running timer is not frozen";
    content.showsSeconds.reset();
    content.pausedRemaining = 300;
    EXPECT_TRUE(isTimer(content));
    EXPECT_EQ(isFrozenTimer(content, VeskState::Idle), true);
    EXPECT_EQ(isFrozenTimer(content, VeskState::Running), false);
}

TEST(CountdownRulesTest, DatePartsSplitOffAShortDayPeriod) {
    struct Case {
        const char* text;
        const char* clock;
        std::optional<std::string> meridiem;
    };
    const Case cases[] = {
        {"3:30 PM", "3:30", "PM"},
        {"15:30", "15:30", std::nullopt},
        {"3:30\u202fPM", "3:30\u202fPM", std::nullopt},  // another kind of space
        {"3:30 ", "3:30 ", std::nullopt},                // an empty tail
        {"3:30 nachm.", "3:30 nachm.", std::nullopt},    // too long a tail
        {"15 h 30", "15 h 30", std::nullopt},            // a tail with a digit
        {"3:30 午後", "3:30", "午後"},
    };
    for (const Case& c : cases) {
        const DateParts parts = dateParts(std::string_view(c.text));
        EXPECT_EQ(parts.clock, c.clock) << c.text;
        EXPECT_EQ(parts.meridiem, c.meridiem) << c.text;
    }
}

TEST(CountdownRulesTest, TheRingIsIndeterminateWithoutAStartAndFullWhenItStartsLate) {
    EXPECT_EQ(ringFraction(kTarget, std::nullopt, kTarget - 10), std::nullopt);
    EXPECT_EQ(ringFraction(kTarget, kTarget, kTarget - 10), 1.0);
    EXPECT_EQ(ringFraction(kTarget, kTarget + 5, kTarget - 10), 1.0);
    EXPECT_DOUBLE_EQ(*ringFraction(kTarget, kTarget - 100, kTarget - 25), 0.75);
    EXPECT_EQ(ringFraction(kTarget, kTarget - 100, kTarget - 500), 0.0);
    EXPECT_EQ(ringFraction(kTarget, kTarget - 100, kTarget + 500), 1.0);
}

TEST(CountdownRulesTest, TheRingWarnsInTheLastMinuteOnlyWhenNeutralAndNotDimmed) {
    struct Case {
        Tone tone;
        bool dimmed;
        double left;
        Tone shown;
    };
    const Case cases[] = {
        {Tone::Neutral, false, 60, Tone::Warning},   {Tone::Neutral, false, 0.5, Tone::Warning},
        {Tone::Neutral, false, 60.5, Tone::Neutral}, {Tone::Neutral, false, 0, Tone::Neutral},
        {Tone::Neutral, false, -5, Tone::Neutral},   {Tone::Neutral, true, 30, Tone::Neutral},
        {Tone::Positive, false, 30, Tone::Positive}, {Tone::Critical, true, 30, Tone::Critical},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ringTone(c.tone, c.dimmed, kTarget, kTarget - c.left), c.shown) << c.left << " s left";
}

TEST(CountdownRulesTest, TimerFactsAreTheSubtitleCutAtItsSeparators) {
    EXPECT_EQ(timerFacts(std::string("Focus \u00b7 2 of 4 \u00b7 ")), (std::vector<std::string>{"Focus", "2 of 4"}));
    EXPECT_EQ(timerFacts(std::string("Focus")), (std::vector<std::string>{"Focus"}));
    EXPECT_EQ(timerFacts(std::string(" \u00b7  \u00b7 Break")), (std::vector<std::string>{"Break"}));
    EXPECT_TRUE(timerFacts(std::nullopt).empty());
}

TEST(CountdownRulesTest, TheSpokenLabelTellsTheTimeAndTheState) {
    CountdownContent paused;
    paused.target = kTarget;
    paused.pausedRemaining = 150;
    Vesk running = countdownCard(VeskState::Running, kTarget - 600, paused);
    running.payload.subtitle = "Focus";
    EXPECT_EQ(spokenLabel(running, paused, kTarget - 600), "Launch, Focus, 2m 30s left, paused, running");
    Vesk idle = countdownCard(VeskState::Idle, kTarget - 600, paused);
    EXPECT_EQ(spokenLabel(idle, paused, kTarget - 600), "Launch, 2m 30s left, idle");

    CountdownContent ending = countdown();
    ending.endsAtTarget = true;
    const Vesk deadline = countdownCard(VeskState::Running, kTarget - 600, ending);
    const std::string label = spokenLabel(deadline, ending, kTarget - 3700);
    EXPECT_EQ(label.substr(0, 8), "Launch, ");
    EXPECT_NE(label.find(", 1h 2m left, running"), std::string::npos) << label;

    const Vesk stale = countdownCard(VeskState::Offline, kTarget - 600, countdown());
    const std::string dimmed = spokenLabel(stale, countdown(), kTarget - 600 + 300);
    EXPECT_NE(dimmed.find(", updated 5m ago, offline"), std::string::npos) << dimmed;
}

void expectDates(const std::vector<double>& dates, const std::vector<double>& offsets, double base) {
    ASSERT_EQ(dates.size(), offsets.size());
    for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_NEAR(dates[i] - base, offsets[i], 1e-6) << "entry " << i;
}

TEST(CountdownCadenceTest, MinuteMarksFarFromTheTargetAndSecondsNearIt) {
    const CountdownCadence cadence{kTarget};
    // From 150 s before: the 120 s and 60 s marks (plus 1 ms), then one a second.
    expectDates(cadence.entries(kTarget - 150, TimelineMode::normal, 5), {-150, -119.999, -59.999, -58.999, -57.999},
                kTarget);
    // Past the target: one a second until 60 s after it, then the minute marks after it.
    const auto after = cadence.entries(kTarget + 59.5, TimelineMode::normal, 4);
    expectDates(after, {59.5, 60.5, 120.001, 180.001}, kTarget);
}

TEST(CountdownCadenceTest, LowFrequencyKeepsToTheMinuteMarks) {
    const CountdownCadence cadence{kTarget};
    expectDates(cadence.entries(kTarget - 150, TimelineMode::lowFrequency, 5), {-150, -119.999, -59.999, 0.001, 60.001},
                kTarget);
}

TEST(CountdownCadenceTest, ADistantCountdownWakesOnceAMinuteAtMost) {
    const CountdownCadence cadence{kTarget + 30 * 86400.0};
    const auto dates = cadence.entries(kTarget, TimelineMode::normal, 61);
    ASSERT_EQ(dates.size(), 61u);
    for (std::size_t i = 1; i < dates.size(); ++i) EXPECT_GE(dates[i] - dates[i - 1], 59.99) << i;
    EXPECT_LE(dates.back() - dates.front(), 3600.1);
}

TEST(CountdownCadenceTest, ATargetThatIsNotFiniteNeverWakes) {
    for (const double target : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(CountdownCadence{target}.next(kTarget, TimelineMode::normal), std::nullopt);
    const auto farAway = CountdownCadence{1e300}.next(kTarget, TimelineMode::normal);
    ASSERT_TRUE(farAway);
    EXPECT_GE(*farAway, kTarget);
}

}  // namespace countdown_rules_test
}  // namespace nimbril
