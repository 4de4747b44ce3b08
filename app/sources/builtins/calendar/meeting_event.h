#pragma once

#include <optional>
#include <string>

#include "app/sources/builtins/calendar/join_link.h"

namespace nimbril {

// One calendar event as the meeting planner sees it.
struct MeetingEvent {
    std::string id;     // the calendar store's identifier
    std::string title;  // never empty
    double start = 0;   // seconds since 1970
    double end = 0;
    bool isAllDay = false;
    bool isCancelled = false;
    bool isDeclined = false;
    std::optional<std::string> location;  // free text, as the calendar holds it
    std::optional<JoinLink> join;
    std::optional<std::string> calendar;  // the title of the event's calendar

    friend bool operator==(const MeetingEvent&, const MeetingEvent&) = default;
};

}  // namespace nimbril
