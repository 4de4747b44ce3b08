#pragma once

#include "app/platform/calendar/calendar_store.h"
#include "app/platform/evolution/eds_availability.h"
#include "app/platform/evolution/eds_load_gate.h"
#include "app/platform/modules/module_port.h"
#include "app/platform/subscription.h"

namespace nimbril {

// The calendar store of the running program: Evolution Data Server's store in its module, loaded
// on the first call, so a run that shows no calendar maps none of the data server's libraries.
// Its changes are told to this store's subscribers. While the data server can't answer, or
// without the module, there are no calendars (the reason is in the log); once the data server
// appears the subscribers are told, and the next call loads the module. Main thread only.
class LazyCalendarStore final : public CalendarStore {
public:
    LazyCalendarStore(std::filesystem::path modules, EdsAvailability& dataServer);

    // Linux asks no per-app permission: nothing needs loading to say so.
    CalendarAccess access() const override { return CalendarAccess::fullAccess; }
    void requestAccess(std::function<void()> done) override;
    bool hasAnswered() const override;
    std::vector<CalendarSourceKind> sourceKinds() const override;
    std::vector<std::string> eventCalendars() const override;
    std::vector<CalendarEventRecord> events(double from, double to) const override;
    std::optional<bool> repeats(std::string_view id) const override;

private:
    CalendarStore* store() const;

    ModulePort<CalendarStore> m_store;
    mutable EdsLoadGate m_gate;
    // The loaded store's changes, told on as this store's; declared last so it is dropped first.
    mutable bool m_forwarding = false;
    mutable Subscription m_changes;
};

}  // namespace nimbril
