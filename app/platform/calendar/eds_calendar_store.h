#pragma once

#include <memory>

#include "app/platform/calendar/calendar_store.h"

namespace nimbril {

// The desktop's calendars in Evolution Data Server, where GNOME Calendar and Evolution keep
// them and online accounts bring them, read over the session bus. Linux asks no per-app
// permission, so access is always full and a request ends at once. Each calendar's view reports
// its events, which the store keeps as the data server's texts and expands over the window asked
// for, so a read never waits on the bus; the zones the events name are fetched once per calendar,
// and every change comes once per turn of the event loop.
class EdsCalendarStore final : public CalendarStore {
public:
    EdsCalendarStore();
    ~EdsCalendarStore() override;

    CalendarAccess access() const override { return CalendarAccess::fullAccess; }
    void requestAccess(std::function<void()> done) override;
    bool hasAnswered() const override;
    std::vector<CalendarSourceKind> sourceKinds() const override;
    std::vector<std::string> eventCalendars() const override;
    std::vector<CalendarEventRecord> events(double from, double to) const override;
    std::optional<bool> repeats(std::string_view id) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace nimbril
