#include "app/sources/builtins/calendar/calendar_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/base/ascii.h"
#include "app/base/url_pieces.h"
#include "app/model/calendar.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/random/secure_random.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/calendar/join_links.h"
#include "app/sources/builtins/calendar/meeting_planner.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

using Access = CalendarPayloads::Access;

constexpr double kDefaultLead = 900;

// Not finiteDecimal: the lead's rule reads "nan" and "inf" too and gives each its own meaning.
std::optional<double> decimal(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool isDayKeyPress(const std::string& id) { return id.rfind("day:", 0) == 0; }
bool isEventPress(const std::string& id) { return id.rfind("event:", 0) == 0; }

}  // namespace

const SourceDescriptor& CalendarSource::descriptor() { return BuiltinDescriptors::calendar(); }

SourceType CalendarSource::type() {
    return sourceOver<CalendarSource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.calendars = services.calendars,
                     .scheduler = services.scheduler,
                     .events = services.events,
                     .destinations = services.destinations};
    });
}

bool CalendarSource::readsEvents(const std::optional<PreferenceValue>& value) {
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return !(text && *text == "none");
}

double CalendarSource::lead(const std::optional<PreferenceValue>& value) {
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    const auto minutes = text ? decimal(*text) : std::nullopt;
    if (!minutes || std::isinf(*minutes)) return kDefaultLead;
    // Not a number counts as one minute, like anything under one.
    if (std::isnan(*minutes)) return 60;
    return std::max(*minutes, 1.0) * 60;
}

bool CalendarSource::showsMonth(const std::optional<PreferenceValue>& value) {
    const auto* flag = value ? std::get_if<bool>(&*value) : nullptr;
    return !(flag && !*flag);
}

MeetingEvent CalendarSource::meetingEvent(const CalendarEventRecord& record) {
    MeetingEvent event;
    event.id = record.id ? *record.id : makeUUID();
    event.title = record.title && !record.title->empty() ? *record.title : "Untitled event";
    event.start = record.start;
    event.end = record.end;
    event.isAllDay = record.isAllDay;
    event.isCancelled = record.isCancelled;
    event.isDeclined = record.participation == Participation::declined;
    event.location = record.location;
    event.join = JoinLinks::find(record.url, record.location, record.notes);
    event.calendar = record.calendarTitle;
    return event;
}

CalendarSource::CalendarSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(ports), m_store(ports.calendars) {}

CalendarSource::~CalendarSource() = default;

bool CalendarSource::monthOn() const { return showsMonth(m_context->preference("month")); }
bool CalendarSource::eventsOn() const { return readsEvents(m_context->preference("events")); }
double CalendarSource::leadSeconds() const { return lead(m_context->preference("lead")); }

void CalendarSource::start() {
    m_changeTask.emplace(m_ports.scheduler);
    m_systemEvents = m_ports.events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::woke || event == SystemEvent::clockChanged || event == SystemEvent::timeZoneChanged ||
            event == SystemEvent::dayChanged)
            replan();
    });
    refresh();
}

void CalendarSource::stop() {
    m_changeTask.reset();
    m_systemEvents.cancel();
    stopReading();
    m_lastMonth.reset();
}

void CalendarSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) {
    SystemDestinations& destinations = m_ports.destinations;
    if (actionID == "allow") {
        requestAccess();
    } else if (actionID == "datesOnly") {
        m_context->setPreference("events", PreferenceValue(std::string("none")));
    } else if (actionID == "settings") {
        destinations.open(SettingsPlaces::kPrivacy);
    } else if (actionID == "accounts") {
        destinations.open(SettingsPlaces::kOnlineAccounts);
    } else if (actionID == "join") {
        join();
    } else if (actionID == "open") {
        openInCalendar(std::nullopt);
    } else if (actionID == "calendar") {
        destinations.openApp(KnownApps::kCalendar);
    } else if (actionID == "month.previous" || actionID == "month.next") {
        CalendarMonth::page(m_view, actionID == "month.next" ? 1 : -1, m_context->clock().now(), Calendar::current());
        showMonth();
    } else if (actionID == "month.today") {
        CalendarMonth::backToToday(m_view);
        showMonth();
    } else if (isDayKeyPress(actionID)) {
        if (CalendarMonth::selectDay(m_view, std::string_view(actionID).substr(4), Calendar::current())) showMonth();
    } else if (isEventPress(actionID)) {
        openInCalendar(actionID.substr(6));
    }
}

void CalendarSource::demandChanged(SourceDemand demand) {
    if (demand == SourceDemand::Focused && !m_reading) refresh();
}

void CalendarSource::preferenceChanged(const std::string&) { replan(); }

void CalendarSource::refresh() {
    if (!eventsOn()) {
        stopReading();
        removeNext();
        m_monthEvents = {};
        showMonth();
        return;
    }
    switch (m_store.access()) {
        case CalendarAccess::fullAccess:
            startReading();
            return;
        case CalendarAccess::notDetermined:
            showWithout(Access::notAsked);
            return;
        case CalendarAccess::restricted:
            showWithout(Access::restricted);
            return;
        case CalendarAccess::writeOnly:
            showWithout(Access::writeOnly);
            return;
        case CalendarAccess::denied:
            break;
    }
    showWithout(Access::off);
}

void CalendarSource::showWithout(Access access) {
    stopReading();
    if (!monthOn()) {
        removeMonth();
        show(CalendarPayloads::access(access));
        return;
    }
    removeNext();
    m_monthEvents = {MonthEvents::Kind::notice, CalendarPayloads::notice(access)};
    showMonth();
}

void CalendarSource::showNoAccounts() {
    m_shownEvent.reset();
    if (!monthOn()) {
        removeMonth();
        show(CalendarPayloads::noAccounts());
        return;
    }
    removeNext();
    m_monthEvents = {MonthEvents::Kind::notice, CalendarPayloads::noAccountsNotice()};
    showMonth();
}

void CalendarSource::startReading() {
    if (m_reading) {
        replan();
        return;
    }
    m_reading = true;
    m_storeChanges = m_store.subscribe([this] { replan(); });
    replan();
}

void CalendarSource::stopReading() {
    m_storeChanges.cancel();
    if (m_changeTask) m_changeTask->cancel();
    m_reading = false;
    m_events.clear();
    m_shownEvent.reset();
}

void CalendarSource::replan() {
    if (!eventsOn() || !m_reading) {
        refresh();
        return;
    }
    const double now = m_context->clock().now();
    const Calendar calendar = Calendar::current();
    m_events = fetch(now);
    if (m_events.empty() && !m_store.hasAnswered()) {
        // Not known yet: the month without events, and no verdict on accounts until the answer.
        m_shownEvent.reset();
        removeNext();
        m_monthEvents = {MonthEvents::Kind::read, std::nullopt};
        showMonth();
        return;
    }
    if (m_events.empty() && !hasSyncedAccount() && m_store.eventCalendars().empty()) {
        // A pending planned change stays; nothing new is planned.
        showNoAccounts();
        return;
    }
    m_monthEvents = {MonthEvents::Kind::read, std::nullopt};
    showMonth();
    const double leadTime = leadSeconds();
    const auto plan = MeetingPlanner::plan(m_events, now, leadTime, calendar);
    if (const auto* meeting = std::get_if<MeetingPlanner::Meeting>(&plan)) {
        m_shownEvent = meeting->event;
        show(CalendarPayloads::meeting(meeting->event, meeting->phase, leadTime));
    } else {
        m_shownEvent.reset();
        show(CalendarPayloads::clear(std::get<MeetingPlanner::Clear>(plan).tomorrow));
    }
    scheduleNextChange(now);
}

std::vector<MeetingEvent> CalendarSource::fetch(double now) const {
    const Calendar calendar = Calendar::current();
    const double start = calendar.startOfDay(now).value_or(now);
    const double end = calendar.addingDays(start, 2).value_or(start + kWindowFallback);
    std::vector<MeetingEvent> events;
    for (const auto& record : m_store.events(start, end)) events.push_back(meetingEvent(record));
    return events;
}

bool CalendarSource::hasSyncedAccount() const {
    const auto kinds = m_store.sourceKinds();
    return std::any_of(kinds.begin(), kinds.end(), [](CalendarSourceKind kind) {
        return kind == CalendarSourceKind::calDAV || kind == CalendarSourceKind::exchange;
    });
}

void CalendarSource::scheduleNextChange(double now) {
    if (!m_changeTask) return;
    m_changeTask->cancel();
    const double next = MeetingPlanner::nextChange(m_events, now, leadSeconds(), Calendar::current());
    const double delay = std::max(next - now, 0.0);
    m_changeTask->schedule(delay + kPlanSlack, [this] { replan(); });
}

void CalendarSource::show(const VeskDraft& draft) {
    auto& last = draft.key == CalendarMonth::kMonthKey ? m_lastMonth : m_lastDraft;
    if (last == draft) return;
    last = draft;
    m_context->show(draft);
}

void CalendarSource::removeNext() {
    if (!m_lastDraft) return;
    m_lastDraft.reset();
    m_context->remove(std::string(CalendarPayloads::kNextKey));
}

void CalendarSource::removeMonth() {
    if (!m_lastMonth) return;
    m_lastMonth.reset();
    m_context->remove(std::string(CalendarMonth::kMonthKey));
}

void CalendarSource::showMonth() {
    if (m_monthEvents.kind != MonthEvents::Kind::datesOnly && !monthOn()) {
        removeMonth();
        return;
    }
    const CalendarStore* store = m_monthEvents.kind == MonthEvents::Kind::read ? &m_store : nullptr;
    if (auto draft =
            CalendarMonth::build(m_view, m_context->clock().now(), Calendar::current(), m_monthEvents.notice, store))
        show(*draft);
}

void CalendarSource::join() {
    if (!m_shownEvent || !m_shownEvent->join) return;
    SystemDestinations& destinations = m_ports.destinations;
    const JoinLink& link = *m_shownEvent->join;
    if (link.isWeb()) {
        destinations.open(link.url);
        return;
    }
    // A web link with its scheme in capitals is still a web link to the desktop, whose app-link
    // handler refuses web schemes: it goes to the web opener, the scheme written in lower case.
    if (const auto scheme = urlScheme(link.url)) {
        const std::string lower = asciiLowercased(*scheme);
        if (lower == "https" || lower == "http") {
            destinations.open(lower + link.url.substr(scheme->size()));
            return;
        }
    }
    // An app's own link goes to the desktop's handler only when the join-link rules know it.
    if (JoinLinks::classify(link.url)) destinations.openAppLink(link.url);
}

void CalendarSource::openInCalendar(const std::optional<std::string>& eventID) {
    SystemDestinations& destinations = m_ports.destinations;
    const std::optional<std::string> id =
        eventID ? eventID : (m_shownEvent ? std::optional(m_shownEvent->id) : std::nullopt);
    if (!id) {
        destinations.openApp(KnownApps::kCalendar);
        return;
    }
    // A repeating event opens the calendar rather than one of its occurrences.
    if (m_reading && m_store.repeats(*id).value_or(false)) {
        destinations.openApp(KnownApps::kCalendar);
        return;
    }
    destinations.openCalendarEvent(*id);
}

void CalendarSource::requestAccess() {
    if (m_isRequesting) return;
    m_isRequesting = true;
    if (m_store.access() == CalendarAccess::notDetermined) m_context->makeWayForSystemPrompt();
    std::weak_ptr<CalendarSource*> self = m_self;
    m_store.requestAccess([self] {
        const auto alive = self.lock();
        if (!alive) return;
        (*alive)->m_isRequesting = false;
        (*alive)->refresh();
    });
}

}  // namespace nimbril
