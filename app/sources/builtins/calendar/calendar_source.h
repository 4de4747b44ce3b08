#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/month_content.h"
#include "app/platform/calendar/calendar_store.h"
#include "app/platform/scheduler.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtins/calendar/calendar_month.h"
#include "app/sources/builtins/calendar/calendar_payloads.h"
#include "app/sources/builtins/calendar/meeting_event.h"
#include "app/sources/native_source.h"
#include "app/sources/source_context.h"

namespace nimbril {

class SystemDestinations;

// The calendar: the "next" card with the coming or current meeting (or a clear day, or why the
// calendar cannot be read) and the "month" card. It never polls: it re-plans at the next moment
// the "next" card can change, and when the store, the day, the clock, the zone or an option
// changes or the computer wakes.
//
// Main thread only.
class CalendarSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The planned re-plan runs this long after the moment it waits for, so it sees the new phase.
    static constexpr double kPlanSlack = 0.1;
    // The fixed lengths used when the calendar cannot add days.
    static constexpr double kWindowFallback = 172'800;

    // The "events" option: false ("none") only for the text "none".
    static bool readsEvents(const std::optional<PreferenceValue>& value);
    // The "lead" option in seconds: minutes as decimal text, at least one; 900 otherwise.
    static double lead(const std::optional<PreferenceValue>& value);
    // The "month" option: off only for the flag false.
    static bool showsMonth(const std::optional<PreferenceValue>& value);
    // A store event as the meeting planner sees it; without an id it gets a new random one.
    static MeetingEvent meetingEvent(const CalendarEventRecord& record);

    // The calendars it reads, the planned re-plans, the day's and the clock's news, and the
    // calendar, the meetings and the settings it opens.
    struct Ports {
        CalendarStore& calendars;
        Scheduler& scheduler;
        SystemEvents& events;
        SystemDestinations& destinations;
    };

    CalendarSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~CalendarSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferenceChanged(const std::string& name) override;

private:
    // What the month card is built from.
    struct MonthEvents {
        enum class Kind { datesOnly, notice, read };
        Kind kind = Kind::datesOnly;
        std::optional<MonthNotice> notice;
    };

    void refresh();
    void replan();
    void startReading();
    void stopReading();
    void showWithout(CalendarPayloads::Access access);
    void showNoAccounts();
    void show(const VeskDraft& draft);
    void removeNext();
    void removeMonth();
    void showMonth();
    void scheduleNextChange(double now);
    void openInCalendar(const std::optional<std::string>& eventID);
    void join();
    void requestAccess();
    std::vector<MeetingEvent> fetch(double now) const;
    bool hasSyncedAccount() const;
    bool monthOn() const;
    bool eventsOn() const;
    double leadSeconds() const;

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    CalendarStore& m_store;
    bool m_reading = false;
    MonthEvents m_monthEvents;
    std::vector<MeetingEvent> m_events;
    std::optional<MeetingEvent> m_shownEvent;
    std::optional<VeskDraft> m_lastDraft;
    std::optional<VeskDraft> m_lastMonth;
    CalendarMonth::View m_view;
    std::optional<ScheduledTask> m_changeTask;
    SystemEvents::Subscription m_systemEvents;
    Subscription m_storeChanges;
    bool m_isRequesting = false;
    // Held weakly by an access request, which may end after the source is gone.
    std::shared_ptr<CalendarSource*> m_self = std::make_shared<CalendarSource*>(this);
};

}  // namespace nimbril
