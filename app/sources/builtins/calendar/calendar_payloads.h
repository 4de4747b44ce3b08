#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/model/month_content.h"
#include "app/model/vesk_action.h"
#include "app/sources/builtins/calendar/meeting_event.h"
#include "app/sources/builtins/calendar/meeting_planner.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::CalendarPayloads {

// What the calendar shows besides the month grid: the "next" card in each of its forms, and the
// notices the month card shows when the calendar cannot be read. Pure builders; the time texts
// are in the current locale and time zone.

// Why the calendar cannot be read.
enum class Access {
    notAsked,   // the person has not been asked yet
    off,        // access was refused
    writeOnly,  // events may be added but not read
    restricted  // the administrator manages calendar access
};

// The key of every card built here.
inline constexpr std::string_view kNextKey = "next";

// A planned meeting with its countdown: to the start (from `lead` seconds before it), or to the
// end once it is under way.
VeskDraft meeting(const MeetingEvent& event, MeetingPlanner::Phase phase, double lead);
// No meeting left today, with tomorrow's first when there is one.
VeskDraft clear(const std::optional<MeetingEvent>& tomorrow);
VeskDraft access(Access state);
VeskDraft noAccounts();

MonthNotice notice(Access state);
MonthNotice noAccountsNotice();

// The first line of a location, trimmed of spaces and tabs; none when that is blank or a link.
std::optional<std::string> shortPlace(std::string_view location);

// `a` alone without `b`, else "a · b".
std::string joined(std::string_view a, const std::optional<std::string>& b);

// The "Dates Only" button every notice ends with.
const VeskAction& datesOnly();

}  // namespace nimbril::CalendarPayloads
