#include <gtest/gtest.h>

#include "app/sources/builtins/pip/pip_mood_rules.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {
namespace pip_mood_rules_test {

using PipMoodRules::Outcome;

// 2026-12-15 12:00 UTC, 13:00 in Berlin.
constexpr double kNoon = 1797336000.0;
constexpr double kHour = 3600;

const Calendar& berlin() {
    static const Calendar calendar("Europe/Berlin", "en_US");
    return calendar;
}

VeskPtr card(VeskState state, LayoutContent content = messageStatContent(), double changedAt = kNoon - 10 * kHour,
             std::string sourceID = "dev.work", std::vector<VeskAction> actions = {}) {
    static int next = 0;
    Vesk made;
    made.payload.id = sourceID + "/card" + std::to_string(++next);
    made.payload.state = state;
    made.payload.content = std::move(content);
    made.payload.actions = std::move(actions);
    made.source.id = std::move(sourceID);
    made.stateChangedAt = changedAt;
    return std::make_shared<const Vesk>(std::move(made));
}

ChecklistContent checklist(std::initializer_list<bool> done) {
    ChecklistContent list;
    int n = 0;
    for (const bool isDone : done) list.items.push_back({"i" + std::to_string(++n), "Item", isDone, std::nullopt});
    return list;
}

MediaContent media(bool playing) {
    MediaContent content;
    content.title = "Song";
    content.isPlaying = playing;
    return content;
}

CountdownContent countdown(std::optional<double> pausedRemaining) {
    CountdownContent content;
    content.target = kNoon + kHour;
    content.pausedRemaining = pausedRemaining;
    return content;
}

SessionContent session(std::optional<double> endedAt) {
    SessionContent content;
    content.startedAt = kNoon - kHour;
    content.endedAt = endedAt;
    return content;
}

const std::vector<VeskAction> kOneAction = {VeskAction::button("reply", "Reply")};
const double kTonightAt11 = kNoon + 10 * kHour;

TEST(PipMood, TheFirstRuleThatHoldsWins) {
    const struct {
        const char* name;
        std::vector<VeskPtr> cards;
        Outcome outcome;
    } cases[] = {
        {"nothing going on", {}, {PipMood::Calm, kTonightAt11}},
        {"attention without actions", {card(VeskState::Attention)}, {PipMood::Calm, kTonightAt11}},
        {"attention with an action beats failure, success and work",
         {card(VeskState::Failure, messageStatContent(), kNoon - 60),
          card(VeskState::Success, messageStatContent(), kNoon), card(VeskState::Running, ProgressContent{}),
          card(VeskState::Attention, messageStatContent(), kNoon - 10 * kHour, "dev.ask", kOneAction)},
         {PipMood::NeedsYou, std::nullopt}},
        {"a failure 14 minutes ago",
         {card(VeskState::Failure, messageStatContent(), kNoon - 14 * 60)},
         {PipMood::Oops, kNoon + 60}},
        {"the latest failure counts",
         {card(VeskState::Failure, messageStatContent(), kNoon - 16 * 60),
          card(VeskState::Failure, messageStatContent(), kNoon - 5 * 60)},
         {PipMood::Oops, kNoon + 600}},
        {"a failure 16 minutes ago",
         {card(VeskState::Failure, messageStatContent(), kNoon - 16 * 60)},
         {PipMood::Calm, kTonightAt11}},
        {"a failure beats a success",
         {card(VeskState::Success, messageStatContent(), kNoon),
          card(VeskState::Failure, messageStatContent(), kNoon - 60)},
         {PipMood::Oops, kNoon + 840}},
        {"a success 2 minutes ago",
         {card(VeskState::Success, messageStatContent(), kNoon - 120)},
         {PipMood::Cheer, kNoon + 60}},
        {"a success 3 minutes ago",
         {card(VeskState::Success, messageStatContent(), kNoon - 180)},
         {PipMood::Calm, kTonightAt11}},
        {"a success beats work",
         {card(VeskState::Running, ProgressContent{}), card(VeskState::Success, messageStatContent(), kNoon - 120)},
         {PipMood::Cheer, kNoon + 60}},
        {"running progress", {card(VeskState::Running, ProgressContent{})}, {PipMood::Busy, std::nullopt}},
        {"idle progress", {card(VeskState::Idle, ProgressContent{})}, {PipMood::Calm, kTonightAt11}},
        {"a session without an end", {card(VeskState::Running, session(std::nullopt))}, {PipMood::Busy, std::nullopt}},
        {"a session with an end", {card(VeskState::Running, session(kNoon))}, {PipMood::Calm, kTonightAt11}},
        {"the timer's running countdown",
         {card(VeskState::Running, countdown(std::nullopt), kNoon - kHour, "builtin.timer")},
         {PipMood::Busy, std::nullopt}},
        {"the timer's paused countdown",
         {card(VeskState::Running, countdown(300.0), kNoon - kHour, "builtin.timer")},
         {PipMood::Calm, kTonightAt11}},
        {"another source's countdown",
         {card(VeskState::Running, countdown(std::nullopt))},
         {PipMood::Calm, kTonightAt11}},
        {"work beats music",
         {card(VeskState::Idle, media(true)), card(VeskState::Running, ProgressContent{})},
         {PipMood::Busy, std::nullopt}},
        {"playing media", {card(VeskState::Idle, media(true))}, {PipMood::Listening, std::nullopt}},
        {"paused media", {card(VeskState::Idle, media(false))}, {PipMood::Calm, kTonightAt11}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PipMoodRules::mood(c.cards, kNoon, std::nullopt, std::nullopt, berlin()), c.outcome) << c.name;
}

TEST(PipMood, LoveWinsWhileItLastsEvenAtNightOrWhenNeeded) {
    const std::vector<VeskPtr> asking = {
        card(VeskState::Attention, messageStatContent(), kNoon - kHour, "dev.ask", kOneAction)};
    EXPECT_EQ(PipMoodRules::mood(asking, kNoon, kNoon + 6, std::nullopt, berlin()),
              (Outcome{PipMood::Love, kNoon + 6}));
    EXPECT_EQ(PipMoodRules::mood(asking, kNoon, kNoon, std::nullopt, berlin()).mood, PipMood::NeedsYou);
    const double midnight = kNoon + 11 * kHour;
    EXPECT_EQ(PipMoodRules::mood({}, midnight, midnight + 6, std::nullopt, berlin()).mood, PipMood::Love);
}

TEST(PipMood, AFinishedListCheersForThreeMinutes) {
    EXPECT_EQ(PipMoodRules::mood({}, kNoon, std::nullopt, kNoon, berlin()), (Outcome{PipMood::Cheer, kNoon + 180}));
    EXPECT_EQ(PipMoodRules::mood({}, kNoon + 180, std::nullopt, kNoon, berlin()).mood, PipMood::Calm);
    // The later of a success and a finished list decides how long.
    const std::vector<VeskPtr> success = {card(VeskState::Success, messageStatContent(), kNoon - 100)};
    EXPECT_EQ(PipMoodRules::mood(success, kNoon, std::nullopt, kNoon - 10, berlin()),
              (Outcome{PipMood::Cheer, kNoon + 170}));
}

TEST(PipMood, NightFromElevenToSixAndBackWithoutAnyCard) {
    // Berlin is one hour ahead of UTC in December.
    const double midnightUTC = kNoon - 12 * kHour;
    const struct {
        double berlinHours;
        Outcome outcome;
    } cases[] = {
        {22 + 59.0 / 60, {PipMood::Calm, midnightUTC + 22 * kHour}},
        {23, {PipMood::Sleepy, midnightUTC + 29 * kHour}},
        {24 + 2, {PipMood::Sleepy, midnightUTC + 29 * kHour}},
        {24 + 5 + 59.0 / 60, {PipMood::Sleepy, midnightUTC + 29 * kHour}},
        {24 + 6, {PipMood::Calm, midnightUTC + 46 * kHour}},
    };
    for (const auto& c : cases) {
        const double now = midnightUTC + (c.berlinHours - 1) * kHour;
        EXPECT_EQ(PipMoodRules::mood({}, now, std::nullopt, std::nullopt, berlin()), c.outcome) << c.berlinHours;
    }
}

TEST(PipMood, TheNextTimeOfDaySkipsGapsForwardAndTakesTheFirstOfRepeats) {
    // Berlin skips 02:00-03:00 on 2026-03-29 and repeats 02:00-03:00 on 2026-10-25.
    const double march29 = 1774742400.0;    // 2026-03-29 00:00 UTC
    const double october25 = 1792886400.0;  // 2026-10-25 00:00 UTC
    EXPECT_EQ(PipMoodRules::nextTimeOfDay(march29 - 2 * kHour, 2, berlin()), march29 + kHour) << "03:00 CEST";
    EXPECT_EQ(PipMoodRules::nextTimeOfDay(october25 - 2 * kHour, 2, berlin()), october25) << "the first 02:00";
    EXPECT_EQ(PipMoodRules::nextTimeOfDay(october25, 2, berlin()), october25 + 25 * kHour)
        << "the repeat is not a next time";
}

TEST(PipChecklists, OnlyAListGoingFromOpenToDoneIsFinished) {
    PipMoodRules::OpenItems open;
    const auto list = [](std::string id, ChecklistContent content) {
        Vesk made;
        made.payload.id = std::move(id);
        made.payload.content = std::move(content);
        return std::make_shared<const Vesk>(std::move(made));
    };
    EXPECT_FALSE(
        PipMoodRules::finishesList({list("a/done", checklist({true})), list("a/open", checklist({true, false}))}, open))
        << "a list already done at the first look";
    EXPECT_EQ(open, (PipMoodRules::OpenItems{{"a/done", 0}, {"a/open", 1}}));
    EXPECT_TRUE(
        PipMoodRules::finishesList({list("a/done", checklist({true})), list("a/open", checklist({true, true}))}, open));
    EXPECT_FALSE(PipMoodRules::finishesList({list("a/open", checklist({true, true}))}, open)) << "done stays done";
    EXPECT_EQ(open, (PipMoodRules::OpenItems{{"a/open", 0}})) << "a gone card drops out";
    PipMoodRules::OpenItems emptied{{"a/empty", 2}};
    EXPECT_FALSE(PipMoodRules::finishesList({list("a/empty", checklist({}))}, emptied)) << "no items is not done";
}

}  // namespace pip_mood_rules_test
}  // namespace nimbril
