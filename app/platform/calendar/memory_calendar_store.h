#pragma once

#include "app/platform/calendar/calendar_store.h"

namespace nimbril {

// A calendar store for tests: whatever access, accounts and events the test sets. Access
// requests are held until the test answers them.
class MemoryCalendarStore final : public CalendarStore {
public:
    struct Event {
        CalendarEventRecord record;
        bool repeats = false;
    };

    CalendarAccess access() const override { return accessState; }
    void requestAccess(std::function<void()> done) override;
    bool hasAnswered() const override { return answered; }
    std::vector<CalendarSourceKind> sourceKinds() const override { return kinds; }
    std::vector<std::string> eventCalendars() const override { return calendars; }
    std::vector<CalendarEventRecord> events(double from, double to) const override;
    std::optional<bool> repeats(std::string_view id) const override;

    // Ends every request under way with `answer` as the new access.
    void answerRequests(CalendarAccess answer);
    // Tells the subscribers that something changed.
    void notifyChange() { changed(); }

    CalendarAccess accessState = CalendarAccess::fullAccess;
    bool answered = true;  // false: the calendars are not known yet
    std::vector<CalendarSourceKind> kinds;
    std::vector<std::string> calendars;
    std::vector<Event> stored;
    int requests = 0;                                        // how often access was asked for
    mutable int fetches = 0;                                 // how often events were read
    mutable std::vector<std::pair<double, double>> windows;  // the windows they were read for

private:
    std::vector<std::function<void()>> m_pending;
};

}  // namespace nimbril
