#pragma once

#include <ostream>
#include <string>

#include "app/sources/builtins/calendar/meeting_event.h"
#include "app/sources/builtins/calendar/meeting_planner.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {

inline constexpr const char* kBerlin = "Europe/Berlin";

// Wall-clock time in Berlin. Clocks there jump 02:00 -> 03:00 on 2026-03-29.
inline double berlin(int year, int month, int day, int hour, int minute, int second = 0) {
    return wallClock(kBerlin, year, month, day, hour, minute, second);
}

inline MeetingEvent meeting(std::string title, double start, double end) {
    MeetingEvent event;
    event.id = "id-" + title;
    event.title = std::move(title);
    event.start = start;
    event.end = end;
    return event;
}

inline MeetingEvent withJoin(MeetingEvent event, std::string url = "https://zoom.us/j/1") {
    event.join = JoinLink{JoinLink::Service::zoom, std::move(url)};
    return event;
}

}  // namespace nimbril::testing

namespace nimbril::MeetingPlanner {

// Plans in failure messages: the title, start and phase rather than bytes.
inline void PrintTo(const Meeting& meeting, std::ostream* out) {
    static constexpr const char* kPhases[] = {"later", "soon", "starting", "inProgress"};
    *out << "meeting(" << meeting.event.title << " at " << static_cast<long long>(meeting.event.start) << ", "
         << kPhases[static_cast<int>(meeting.phase)] << ")";
}

inline void PrintTo(const Clear& clear, std::ostream* out) {
    *out << "clear(tomorrow: " << (clear.tomorrow ? clear.tomorrow->title : std::string("none")) << ")";
}

}  // namespace nimbril::MeetingPlanner
