#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/sources/builtins/timer/timer_state_json.h"
#include "app/sources/source_context.h"
#include "tests/sources/timer/timer_test_support.h"

namespace nimbril {
namespace timer_state_json_test {

using namespace testing;
using json = nlohmann::json;

// Seconds since 1970 of a stored time number (seconds since 2001).
constexpr double kSince2001 = 978307200;

std::optional<TimerState> read(const std::string& text) {
    try {
        return json::parse(text).get<TimerState>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

TEST(TimerStateJson, ANewStateWritesExactlyThreeMembers) {
    EXPECT_EQ(json(TimerState{}).dump(),
              R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"focused":0,"sessions":0}})");
    EXPECT_EQ(json(TimerState{}),
              json::parse(R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})"));
}

TEST(TimerStateJson, StoredFormsThatDoNotFitFailAsAWhole) {
    const char* const texts[] = {
        R"({"activity":{"idle":{},"countdown":{"_0":{"mode":"timer","duration":60,"startedAt":0}}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"countdown":{"_0":{"mode":"Focus","duration":60,"startedAt":0}}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"countdown":{"_0":{"mode":"FOCUS","duration":60,"startedAt":0}}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"idle":{}},"completedInCycle":null,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"idle":{}},"completedInCycle":"1","tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"idle":{}},"completedInCycle":1.5,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"idle":{}},"completedInCycle":0})",
        R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"focused":0}})",
        R"({"activity":{},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"unknown":{}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"idle":[]},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"countdown":{"mode":"timer","duration":60,"startedAt":0}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"countdown":{"_0":{"mode":"timer","startedAt":0}}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"stopwatch":{"_0":{"startedAt":0,"pausedAt":"now"}}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"finished":{"_0":{"mode":"timer","duration":60}}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}})",
        R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"sessions":0,"focused":0},"notice":5})",
        R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"sessions":0,"focused":0},"undo":{"actionID":"stop","activity":{"idle":{}},"completedInCycle":0,"tally":{"sessions":0,"focused":0}}})",
        R"({"activity":{"idle":{}},"completedInCycle":18446744073709551615,"tally":{"sessions":0,"focused":0}})",
        R"([1,2])",
    };
    for (const char* text : texts) EXPECT_FALSE(read(text)) << text;
}

TEST(TimerStateJson, NullOptionalsAndUnknownMembersReadAsAbsent) {
    const auto state = read(
        R"({"activity":{"idle":{},"later":{"_0":{}}},"completedInCycle":2,"cycleUpdatedAt":null,"tally":{"sessions":0,"focused":0,"day":null},"noticeUntil":null,"notice":null,"extra":true})");
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, stateWith(TimerState::Idle{}, 2));
}

TEST(TimerStateJson, EveryShapeSurvivesAWriteAndARead) {
    TimerState withUndo = stateWith(countdown(Mode::focus, 1500, kNoon + 0.25), 1, kNoon - 100.125);
    withUndo.tally = DayTally{kNoon - 43200, 3, 4500.5};
    withUndo.notice = "Not a time. Try 10m, 1h30 or 5:00.";
    withUndo.noticeUntil = kNoon + 8.75;
    withUndo.undo = TimerState::Undo{
        "stop",    TimerState::Stopwatch{kNoon - 75.5, 70, kNoon - 5}, 3, kNoon - 7, DayTally{kNoon - 43200, 1, 1500},
        kNoon + 10};
    const TimerState states[] = {
        TimerState{},
        stateWith(countdown(Mode::shortBreak, 300, kNoon, 120.5, kNoon + 180)),
        stateWith(countdown(Mode::timer, 86400, kNoon + 0.001)),
        stateWith(TimerState::Stopwatch{kNoon, std::nullopt, std::nullopt}),
        stateWith(TimerState::Finished{Mode::longBreak, 900, kNoon + 900}),
        withUndo,
    };
    for (const auto& state : states) {
        const json written = state;
        EXPECT_EQ(read(written.dump()), state) << written.dump();
    }
}

TEST(TimerStateJson, TimesAreSecondsSince2001AndOnlyPausedCountdownsWritePauseFields) {
    const json running = stateWith(countdown(Mode::focus, 1500, kNoon + 0.5));
    const json& record = running["activity"]["countdown"]["_0"];
    EXPECT_EQ(record, json::parse(R"({"mode":"focus","duration":1500,"startedAt":802699200.5})"));
    EXPECT_EQ(record["startedAt"].get<double>() + kSince2001, kNoon + 0.5);

    const json paused = stateWith(countdown(Mode::timer, 600, kNoon, 240, kNoon + 360));
    EXPECT_EQ(paused["activity"]["countdown"]["_0"]["pausedRemaining"], 240);
    EXPECT_EQ(paused["activity"]["countdown"]["_0"]["pausedAt"].get<double>() + kSince2001, kNoon + 360);
}

TEST(TimerStateJson, AnUndoHoldsItsOwnActivityAndTallyButNeverANoticeOrAnotherUndo) {
    TimerState state = stateWith(TimerState::Idle{});
    state.undo = TimerState::Undo{"reset",   TimerState::Stopwatch{kNoon, 30, kNoon + 30}, 0, std::nullopt, DayTally{},
                                  kNoon + 40};
    const json written = state;
    const json& undo = written["undo"];
    EXPECT_TRUE(undo["activity"].contains("stopwatch"));
    EXPECT_EQ(undo["tally"], json::parse(R"({"sessions":0,"focused":0})"));
    EXPECT_FALSE(undo.contains("notice") || undo.contains("undo") || undo.contains("cycleUpdatedAt"));
}

TEST(TimerStateJson, TheContextKeepsItUnderTheSourceAndAFailedReadIsNothing) {
    auto store = std::make_shared<MemoryDefaultsStore>();
    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.timer", "Timer", "timer", std::nullopt};
    setup.state = store;
    SourceContext context(std::move(setup));

    context.save(TimerState{}, "state");
    EXPECT_EQ(store->dataValue("builtin.timer.state")->bytes,
              R"({"activity":{"idle":{}},"completedInCycle":0,"tally":{"focused":0,"sessions":0}})");
    EXPECT_EQ(context.load<TimerState>("state"), TimerState{});

    store->set("builtin.timer.state", DefaultsData{R"({"activity":{"idle":{}},"completedInCycle":null})"});
    EXPECT_FALSE(context.load<TimerState>("state"));
}

}  // namespace timer_state_json_test
}  // namespace nimbril
