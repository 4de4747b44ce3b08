#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/change_notifier.h"

namespace nimbril {

// Whether the application may read the person's events.
enum class CalendarAccess { notDetermined, restricted, denied, fullAccess, writeOnly };

// What kind of account a calendar comes from.
enum class CalendarSourceKind {
    local,       // kept on this computer only
    calDAV,      // CalDAV, Google and other servers that sync
    exchange,    // Microsoft 365 and Exchange
    subscribed,  // a read-only subscription to a published calendar
    birthdays,   // made from the address book
    other
};

// A calendar's colour in sRGB, each part from 0 to 1.
struct CalendarColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const CalendarColor&, const CalendarColor&) = default;
};

// The person's answer to an invitation.
enum class Participation { pending, accepted, declined, tentative, other };

// One occurrence of an event, as the store keeps it. Occurrences of a repeating event share its id.
struct CalendarEventRecord {
    std::optional<std::string> id;
    std::optional<std::string> title;
    double start = 0;  // seconds since 1970
    double end = 0;
    bool isAllDay = false;
    bool isCancelled = false;
    // The answer of the attendee who is the calendar's own person; none without one.
    std::optional<Participation> participation;
    std::optional<std::string> location;
    std::optional<std::string> url;
    std::optional<std::string> notes;
    std::optional<std::string> calendarTitle;
    std::optional<CalendarColor> calendarColor;

    friend bool operator==(const CalendarEventRecord&, const CalendarEventRecord&) = default;
};

// The person's calendars and their events. Main thread only; a change of any calendar or event
// is told to every subscriber, once for a burst of changes.
class CalendarStore : public ChangeNotifier {
public:
    CalendarStore() = default;
    virtual ~CalendarStore() = default;
    CalendarStore(const CalendarStore&) = delete;
    CalendarStore& operator=(const CalendarStore&) = delete;

    virtual CalendarAccess access() const = 0;
    // Asks for full access; `done` runs on the main thread once the request is over, whatever
    // its answer.
    virtual void requestAccess(std::function<void()> done) = 0;
    // Whether the store knows its calendars yet. Until then no calendars says nothing about the
    // accounts; the answer comes as a change.
    virtual bool hasAnswered() const { return true; }
    // The kinds of the accounts the calendars come from, one entry per calendar source.
    virtual std::vector<CalendarSourceKind> sourceKinds() const = 0;
    // The titles of the calendars that hold events.
    virtual std::vector<std::string> eventCalendars() const = 0;
    // The occurrences that overlap from..to in every calendar, repeating events expanded and
    // moved occurrences in their new place, in the store's order.
    virtual std::vector<CalendarEventRecord> events(double from, double to) const = 0;
    // Whether the event with this id repeats; none when the store has no such event.
    virtual std::optional<bool> repeats(std::string_view id) const = 0;
};

}  // namespace nimbril
