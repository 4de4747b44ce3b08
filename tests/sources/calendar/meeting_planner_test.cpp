#include "app/sources/builtins/calendar/meeting_planner.h"

#include <gtest/gtest.h>

#include "tests/sources/calendar/calendar_test_support.h"

namespace nimbril {
namespace meeting_planner_test {

using namespace testing;
using MeetingPlanner::Clear;
using MeetingPlanner::Meeting;
using MeetingPlanner::Phase;
using MeetingPlanner::Plan;

// Friday 2026-03-27, 10:00 in Berlin.
const double kNow = berlin(2026, 3, 27, 10, 0);
constexpr double kLead = 900;
constexpr double kMinute = 60;
constexpr double kHour = 3600;

Calendar berlinCalendar() { return Calendar(kBerlin, "en_US"); }

MeetingEvent allDay(MeetingEvent event) {
    event.isAllDay = true;
    return event;
}
MeetingEvent cancelled(MeetingEvent event) {
    event.isCancelled = true;
    return event;
}
MeetingEvent declined(MeetingEvent event) {
    event.isDeclined = true;
    return event;
}

struct PlanCase {
    const char* name;
    std::vector<MeetingEvent> events;
    double now;
    Plan plan;
};

template <std::size_t N>
void expectPlans(const PlanCase (&cases)[N]) {
    const Calendar calendar = berlinCalendar();
    for (const PlanCase& c : cases) EXPECT_EQ(MeetingPlanner::plan(c.events, c.now, kLead, calendar), c.plan) << c.name;
}

TEST(MeetingPlannerTest, RelevantKeepsOnlyPossibleMeetingsInOrder) {
    const MeetingEvent a = meeting("A", kNow + kHour, kNow + 2 * kHour);
    const MeetingEvent b = meeting("B", kNow - kHour, kNow + kHour);
    const std::vector<MeetingEvent> events = {
        allDay(meeting("all day", kNow, kNow + kHour)),
        a,
        cancelled(meeting("cancelled", kNow, kNow + kHour)),
        declined(meeting("declined", kNow, kNow + kHour)),
        meeting("empty", kNow, kNow),
        meeting("backwards", kNow, kNow - 1),
        b,
    };
    EXPECT_EQ(MeetingPlanner::relevant(events), (std::vector<MeetingEvent>{a, b}));
}

TEST(MeetingPlannerTest, EarlierFirstOrdersByStartThenLinkThenTitle) {
    struct Case {
        const char* name;
        MeetingEvent a;
        MeetingEvent b;
        bool aFirst;
    };
    const double s = kNow + kHour;
    const double e = s + kHour;
    const Case cases[] = {
        {"earlier start", meeting("Z", s, e), meeting("A", s + 1, e), true},
        {"later start", meeting("A", s + 1, e), withJoin(meeting("Z", s, e)), false},
        {"the one with a link", withJoin(meeting("Z", s, e)), meeting("A", s, e), true},
        {"not the one without", meeting("A", s, e), withJoin(meeting("Z", s, e)), false},
        {"title, both with links", withJoin(meeting("Alpha", s, e)), withJoin(meeting("Beta", s, e)), true},
        {"title, neither with a link", meeting("Beta", s, e), meeting("Alpha", s, e), false},
        {"upper case before lower", meeting("Zeta", s, e), meeting("alpha", s, e), true},
        {"composed before comparing", meeting("Zeta", s, e), meeting("E\u0301mile", s, e), true},
        {"equivalent titles tie", meeting("\u00C9mile", s, e), meeting("E\u0301mile", s, e), false},
        {"equal titles tie", meeting("Same", s, e), meeting("Same", s, e), false},
    };
    for (const Case& c : cases) EXPECT_EQ(MeetingPlanner::earlierFirst(c.a, c.b), c.aFirst) << c.name;
}

TEST(MeetingPlannerTest, PlansTheMeetingToShow) {
    const MeetingEvent linked299 = withJoin(meeting("Linked", kNow - 299, kNow + kHour));
    const MeetingEvent linked300 = withJoin(meeting("Linked", kNow - 300, kNow + kHour));
    const MeetingEvent plain1 = meeting("Plain", kNow - 1, kNow + kHour);
    const MeetingEvent atLead = meeting("At lead", kNow + kLead, kNow + kLead + kHour);
    const MeetingEvent pastLead = meeting("Past lead", kNow + kLead + 1, kNow + kLead + kHour);
    const MeetingEvent linkedNow = withJoin(meeting("Linked now", kNow, kNow + kHour));
    const MeetingEvent plainNow = meeting("Plain now", kNow, kNow + kHour);
    const MeetingEvent earlyRunning = meeting("Early", kNow - 2 * kHour, kNow + kHour);
    const MeetingEvent lateRunning = meeting("Late", kNow - kHour, kNow + kHour);
    const MeetingEvent soonLater = meeting("Soon", kNow + 10 * kMinute, kNow + kHour);
    const MeetingEvent twoPmPlain = meeting("Alpha", kNow + 4 * kHour, kNow + 5 * kHour);
    const MeetingEvent twoPmLinked = withJoin(meeting("Zulu", kNow + 4 * kHour, kNow + 5 * kHour));
    const MeetingEvent twoPmBeta = meeting("Beta", kNow + 4 * kHour, kNow + 5 * kHour);
    const MeetingEvent overnight = meeting("Overnight", berlin(2026, 3, 26, 21, 0), berlin(2026, 3, 27, 11, 0));
    const MeetingEvent endedInWindow = withJoin(meeting("Ended", kNow - 100, kNow - 50));
    const MeetingEvent endsNow = meeting("Ends now", kNow - kHour, kNow);
    const MeetingEvent tomorrowLate = meeting("Late tomorrow", berlin(2026, 3, 28, 16, 0), berlin(2026, 3, 28, 17, 0));
    const MeetingEvent tomorrowEarly = meeting("Early tomorrow", berlin(2026, 3, 28, 8, 0), berlin(2026, 3, 28, 9, 0));
    const MeetingEvent tomorrowEarlyLinked =
        withJoin(meeting("Linked tomorrow", berlin(2026, 3, 28, 8, 0), berlin(2026, 3, 28, 9, 0)));
    const MeetingEvent dayAfter = meeting("Day after", berlin(2026, 3, 29, 0, 0), berlin(2026, 3, 29, 1, 0));
    const MeetingEvent midnight = meeting("Midnight", berlin(2026, 3, 28, 0, 0), berlin(2026, 3, 28, 1, 0));

    const PlanCase cases[] = {
        {"no events", {}, kNow, Clear{}},
        {"only events that cannot be meetings",
         {allDay(meeting("A", kNow, kNow + kHour)), cancelled(meeting("C", kNow, kNow + kHour)),
          declined(meeting("D", kNow, kNow + kHour)), meeting("E", kNow + kHour, kNow + kHour)},
         kNow,
         Clear{}},
        {"linked, 299 s in", {linked299}, kNow, Meeting{linked299, Phase::starting}},
        {"linked, 300 s in", {linked300}, kNow, Meeting{linked300, Phase::inProgress}},
        {"without a link, 1 s in", {plain1}, kNow, Meeting{plain1, Phase::inProgress}},
        {"exactly the lead ahead", {atLead}, kNow, Meeting{atLead, Phase::soon}},
        {"a second past the lead", {pastLead}, kNow, Meeting{pastLead, Phase::later}},
        {"linked, starting now", {linkedNow}, kNow, Meeting{linkedNow, Phase::starting}},
        {"without a link, starting now", {plainNow}, kNow, Meeting{plainNow, Phase::inProgress}},
        {"two under way: the latest start", {lateRunning, earlyRunning}, kNow, Meeting{lateRunning, Phase::inProgress}},
        {"two under way, listed the other way",
         {earlyRunning, lateRunning},
         kNow,
         Meeting{lateRunning, Phase::inProgress}},
        {"under way and one within the lead", {lateRunning, soonLater}, kNow, Meeting{soonLater, Phase::soon}},
        {"under way and one past the lead", {lateRunning, pastLead}, kNow, Meeting{lateRunning, Phase::inProgress}},
        {"starting beats soon and under way",
         {soonLater, earlyRunning, linked299},
         kNow,
         Meeting{linked299, Phase::starting}},
        {"two starting: the latest start",
         {withJoin(meeting("Older", kNow - 200, kNow + kHour)), linked299},
         kNow,
         Meeting{withJoin(meeting("Older", kNow - 200, kNow + kHour)), Phase::starting}},
        {"equal starts: the one with a link", {twoPmPlain, twoPmLinked}, kNow, Meeting{twoPmLinked, Phase::later}},
        {"equal starts: the title first", {twoPmBeta, twoPmPlain}, kNow, Meeting{twoPmPlain, Phase::later}},
        {"running since yesterday evening", {overnight}, kNow, Meeting{overnight, Phase::inProgress}},
        {"ended within the starting window", {endedInWindow}, kNow, Clear{}},
        {"ends exactly now", {endsNow}, kNow, Clear{}},
        {"after the last: tomorrow's first", {endsNow, tomorrowLate, tomorrowEarly}, kNow, Clear{tomorrowEarly}},
        {"tomorrow's first by link", {tomorrowEarly, tomorrowEarlyLinked}, kNow, Clear{tomorrowEarlyLinked}},
        {"tomorrow starts at midnight", {midnight}, kNow, Clear{midnight}},
        {"the start of the day after is not tomorrow", {dayAfter}, kNow, Clear{}},
        {"later today before tomorrow", {tomorrowEarly, pastLead}, kNow, Meeting{pastLead, Phase::later}},
    };
    expectPlans(cases);
}

TEST(MeetingPlannerTest, DaysAreCalendarDaysAcrossTheSpringChange) {
    // Sunday 2026-03-29 has 23 hours in Berlin: its midnight-to-midnight is not 86,400 s.
    const MeetingEvent sundayLate = meeting("Sunday late", berlin(2026, 3, 29, 23, 30), berlin(2026, 3, 29, 23, 45));
    const MeetingEvent mondayEarly = meeting("Monday early", berlin(2026, 3, 30, 0, 30), berlin(2026, 3, 30, 1, 0));
    const MeetingEvent mondayMidnight =
        meeting("Monday midnight", berlin(2026, 3, 30, 0, 0), berlin(2026, 3, 30, 1, 0));
    const double saturdayEvening = berlin(2026, 3, 28, 22, 0);
    const double sundayMorning = berlin(2026, 3, 29, 10, 0);
    const PlanCase cases[] = {
        {"Sunday's last hour is tomorrow", {sundayLate}, saturdayEvening, Clear{sundayLate}},
        {"Monday 00:30 is not tomorrow on Saturday", {mondayEarly}, saturdayEvening, Clear{}},
        {"Monday 00:30 is not later today on Sunday", {mondayEarly}, sundayMorning, Clear{mondayEarly}},
        {"Monday midnight is tomorrow on Sunday", {mondayMidnight}, sundayMorning, Clear{mondayMidnight}},
        {"Sunday 23:30 is later today", {sundayLate, mondayEarly}, sundayMorning, Meeting{sundayLate, Phase::later}},
    };
    expectPlans(cases);

    const Calendar calendar = berlinCalendar();
    EXPECT_EQ(MeetingPlanner::nextChange({}, sundayMorning, kLead, calendar), berlin(2026, 3, 30, 0, 0));
    EXPECT_EQ(berlin(2026, 3, 30, 0, 0) - berlin(2026, 3, 29, 0, 0), 23 * kHour);
    EXPECT_EQ(MeetingPlanner::nextChange({}, saturdayEvening, kLead, calendar), berlin(2026, 3, 29, 0, 0));
}

TEST(MeetingPlannerTest, NextChangeWalksThroughAMeeting) {
    const Calendar calendar = berlinCalendar();
    const MeetingEvent call = withJoin(meeting("Call", kNow + 20 * kMinute, kNow + 80 * kMinute));
    const std::vector<MeetingEvent> events = {call};
    struct Step {
        double now;
        double next;
        Plan plan;
    };
    const Step steps[] = {
        {kNow, kNow + 5 * kMinute, Meeting{call, Phase::later}},
        {kNow + 5 * kMinute, call.start, Meeting{call, Phase::soon}},
        {call.start, call.start + 300, Meeting{call, Phase::starting}},
        {call.start + 300, call.end, Meeting{call, Phase::inProgress}},
        {call.end, berlin(2026, 3, 28, 0, 0), Clear{}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(MeetingPlanner::nextChange(events, step.now, kLead, calendar), step.next) << step.now - kNow;
        EXPECT_EQ(MeetingPlanner::plan(events, step.now, kLead, calendar), step.plan) << step.now - kNow;
    }
}

TEST(MeetingPlannerTest, NextChangeIgnoresWhatCannotChangeThePlan) {
    const Calendar calendar = berlinCalendar();
    const double tomorrow = berlin(2026, 3, 28, 0, 0);
    struct Case {
        const char* name;
        std::vector<MeetingEvent> events;
        double next;
    };
    const Case cases[] = {
        {"no events", {}, tomorrow},
        {"events that cannot be meetings",
         {allDay(meeting("A", kNow + kMinute, kNow + kHour)), cancelled(meeting("C", kNow + kMinute, kNow + kHour)),
          declined(meeting("D", kNow + kMinute, kNow + kHour)), meeting("E", kNow + kMinute, kNow + kMinute)},
         tomorrow},
        {"an ended meeting", {withJoin(meeting("Ended", kNow - 100, kNow - 50))}, tomorrow},
        {"a meeting without a link has no starting window", {meeting("Plain", kNow - 100, kNow + kHour)}, kNow + kHour},
        {"a linked meeting leaves its starting window",
         {withJoin(meeting("Linked", kNow - 100, kNow + kHour))},
         kNow + 200},
        {"a meeting tomorrow enters the lead after midnight",
         {meeting("Tomorrow", tomorrow + 20 * kMinute, tomorrow + kHour)},
         tomorrow},
        {"a meeting early tomorrow enters the lead tonight",
         {meeting("Early", tomorrow + 5 * kMinute, tomorrow + kHour)},
         tomorrow + 5 * kMinute - kLead},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingPlanner::nextChange(c.events, kNow, kLead, calendar), c.next) << c.name;
}

}  // namespace meeting_planner_test
}  // namespace nimbril
