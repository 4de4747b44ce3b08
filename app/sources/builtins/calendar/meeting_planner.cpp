#include "app/sources/builtins/calendar/meeting_planner.h"

#include "app/model/unicode_text.h"

namespace nimbril::MeetingPlanner {
namespace {

constexpr double kDay = 86400;

// A day later in the calendar (daylight-saving days are not 86,400 s long); 86,400 seconds when
// the calendar has no answer.
double dayAfter(double dayStart, const Calendar& calendar) {
    return calendar.addingDays(dayStart, 1).value_or(dayStart + kDay);
}

double startOfTomorrow(double now, const Calendar& calendar) {
    return dayAfter(calendar.startOfDay(now).value_or(now), calendar);
}

bool live(const MeetingEvent& event, double now) { return event.end > now; }

// The first event by `earlierFirst`; among events that tie, the first in the list.
const MeetingEvent* firstToShow(const std::vector<const MeetingEvent*>& events) {
    const MeetingEvent* first = nullptr;
    for (const MeetingEvent* event : events)
        if (first == nullptr || earlierFirst(*event, *first)) first = event;
    return first;
}

// The event that began last; among equal starts, the first in the list.
const MeetingEvent* latestStart(const std::vector<const MeetingEvent*>& events) {
    const MeetingEvent* latest = nullptr;
    for (const MeetingEvent* event : events)
        if (latest == nullptr || event->start > latest->start) latest = event;
    return latest;
}

}  // namespace

std::vector<MeetingEvent> relevant(const std::vector<MeetingEvent>& events) {
    std::vector<MeetingEvent> kept;
    for (const MeetingEvent& event : events)
        if (!event.isAllDay && !event.isCancelled && !event.isDeclined && event.end > event.start)
            kept.push_back(event);
    return kept;
}

bool earlierFirst(const MeetingEvent& a, const MeetingEvent& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.join.has_value() != b.join.has_value()) return a.join.has_value();
    // UTF-8 bytes compare in code-point order.
    return canonicallyComposed(a.title) < canonicallyComposed(b.title);
}

Plan plan(const std::vector<MeetingEvent>& events, double now, double lead, const Calendar& calendar) {
    const std::vector<MeetingEvent> candidates = relevant(events);
    std::vector<const MeetingEvent*> liveEvents;
    for (const MeetingEvent& event : candidates)
        if (live(event, now)) liveEvents.push_back(&event);

    std::vector<const MeetingEvent*> starting;
    for (const MeetingEvent* event : liveEvents)
        if (event->join && event->start <= now && now < event->start + kStartingWindow) starting.push_back(event);
    if (const MeetingEvent* event = latestStart(starting)) return Meeting{*event, Phase::starting};

    const double tomorrow = startOfTomorrow(now, calendar);
    std::vector<const MeetingEvent*> laterToday;
    for (const MeetingEvent* event : liveEvents)
        if (event->start > now && event->start < tomorrow) laterToday.push_back(event);
    const MeetingEvent* next = firstToShow(laterToday);
    if (next != nullptr && next->start - now <= lead) return Meeting{*next, Phase::soon};

    std::vector<const MeetingEvent*> underWay;
    for (const MeetingEvent* event : liveEvents)
        if (event->start <= now) underWay.push_back(event);
    if (const MeetingEvent* event = latestStart(underWay)) return Meeting{*event, Phase::inProgress};

    if (next != nullptr) return Meeting{*next, Phase::later};

    const double dayAfterTomorrow = dayAfter(tomorrow, calendar);
    std::vector<const MeetingEvent*> tomorrows;
    for (const MeetingEvent* event : liveEvents)
        if (event->start >= tomorrow && event->start < dayAfterTomorrow) tomorrows.push_back(event);
    const MeetingEvent* first = firstToShow(tomorrows);
    return Clear{first != nullptr ? std::optional<MeetingEvent>(*first) : std::nullopt};
}

double nextChange(const std::vector<MeetingEvent>& events, double now, double lead, const Calendar& calendar) {
    double earliest = startOfTomorrow(now, calendar);
    const auto consider = [&](double moment) {
        if (moment > now && moment < earliest) earliest = moment;
    };
    for (const MeetingEvent& event : relevant(events)) {
        if (!live(event, now)) continue;
        consider(event.start - lead);
        consider(event.start);
        consider(event.end);
        if (event.join) consider(event.start + kStartingWindow);
    }
    return earliest;
}

}  // namespace nimbril::MeetingPlanner
