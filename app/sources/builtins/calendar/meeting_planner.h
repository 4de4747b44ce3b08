#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "app/model/calendar.h"
#include "app/sources/builtins/calendar/meeting_event.h"

namespace nimbril::MeetingPlanner {

// What the calendar's "next" card is about, decided from the events alone: which meeting, in
// which phase, or a clear day with tomorrow's first meeting. Pure: every call takes the moment.

enum class Phase {
    later,      // the next meeting today, not yet within the lead time
    soon,       // starts within the lead time
    starting,   // has a join link and began less than `kStartingWindow` ago
    inProgress  // under way
};

struct Meeting {
    MeetingEvent event;
    Phase phase = Phase::later;
    friend bool operator==(const Meeting&, const Meeting&) = default;
};

struct Clear {
    std::optional<MeetingEvent> tomorrow;  // tomorrow's first meeting
    friend bool operator==(const Clear&, const Clear&) = default;
};

using Plan = std::variant<Meeting, Clear>;

// How long after its start a meeting with a join link counts as starting, in seconds.
inline constexpr double kStartingWindow = 300;

// The events that can be meetings, in the order given: not all-day, cancelled or declined, and
// ending strictly after they start.
std::vector<MeetingEvent> relevant(const std::vector<MeetingEvent>& events);

// Whether `a` is shown before `b`: the earlier start, then the one with a join link, then the
// title first in code-point order after canonical composition.
bool earlierFirst(const MeetingEvent& a, const MeetingEvent& b);

// The plan at `now` with a lead time of `lead` seconds; days are counted in `calendar`.
Plan plan(const std::vector<MeetingEvent>& events, double now, double lead, const Calendar& calendar);

// The earliest moment strictly after `now` at which the plan can change: a meeting enters the
// lead time, begins, leaves the starting window or ends, or the day rolls over.
double nextChange(const std::vector<MeetingEvent>& events, double now, double lead, const Calendar& calendar);

}  // namespace nimbril::MeetingPlanner
