#pragma once

#include "app/platform/calendar/calendar_store.h"

namespace nimbril {

// A desktop without a calendar service, as Linux is without the data server: nothing to ask
// leave for, no account, no calendar and no event.
class NoCalendarStore final : public CalendarStore {
public:
    CalendarAccess access() const override { return CalendarAccess::fullAccess; }
    void requestAccess(std::function<void()> done) override {
        if (done) done();
    }
    std::vector<CalendarSourceKind> sourceKinds() const override { return {}; }
    std::vector<std::string> eventCalendars() const override { return {}; }
    std::vector<CalendarEventRecord> events(double, double) const override { return {}; }
    std::optional<bool> repeats(std::string_view) const override { return std::nullopt; }
};

}  // namespace nimbril
