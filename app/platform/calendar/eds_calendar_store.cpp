#include "app/platform/calendar/eds_calendar_store.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <QDBusConnection>

#include "app/platform/calendar/eds_calendar_facts.h"
#include "app/platform/calendar/eds_event_expansion.h"
#include "app/platform/evolution/eds_bus_sources.h"
#include "app/platform/evolution/eds_ical.h"

namespace nimbril {
namespace {

std::optional<std::string> text(const char* value) {
    if (!value) return std::nullopt;
    return std::string(value);
}

Participation participationOf(icalparameter_partstat status) {
    switch (status) {
        case ICAL_PARTSTAT_NEEDSACTION:
            return Participation::pending;
        case ICAL_PARTSTAT_ACCEPTED:
            return Participation::accepted;
        case ICAL_PARTSTAT_DECLINED:
            return Participation::declined;
        case ICAL_PARTSTAT_TENTATIVE:
            return Participation::tentative;
        default:
            return Participation::other;
    }
}

std::optional<Participation> ownParticipation(icalcomponent* component, const std::string& own) {
    if (own.empty()) return std::nullopt;
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ATTENDEE_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_ATTENDEE_PROPERTY)) {
        const char* attendee = icalproperty_get_attendee(property);
        if (!attendee || !isOwnAddress(attendee, own)) continue;
        icalparameter* status = icalproperty_get_first_parameter(property, ICAL_PARTSTAT_PARAMETER);
        return status ? participationOf(icalparameter_get_partstat(status)) : Participation::pending;
    }
    return std::nullopt;
}

std::optional<std::string> urlOf(icalcomponent* component) {
    icalproperty* property = icalcomponent_get_first_property(component, ICAL_URL_PROPERTY);
    return property ? text(icalproperty_get_url(property)) : std::nullopt;
}

// The largest window edge a time_t of any width takes without overflow.
constexpr double kFarEdge = 253402300799.0;  // 9999-12-31 23:59:59 UTC
// How far a time read before its zone is known, or a day read in another zone, can lie from
// where it is: the widest offsets of zones, and a day.
constexpr double kSlack = 2 * 86400.0;

const icalproperty_kind kTimeProperties[] = {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_RECURRENCEID_PROPERTY,
                                             ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY};

}  // namespace

// One event as the calendar's view reported it: its text, and the span its occurrences lie in,
// so that a read parses only the events that may fall in its window.
struct EdsStoredEvent {
    std::string uid;
    bool isMoved = false;  // a moved occurrence (RECURRENCE-ID)
    bool repeats = false;  // RRULE or RDATE
    std::string text;
    double from = 0;
    double to = 0;
};

struct EdsKeptCalendar {
    std::map<std::string, EdsStoredEvent> events;  // by uid, "\n", recurrence id
    EdsZones zones;
    std::set<std::string> zonesAsked;
};

struct EdsCalendarStore::Impl {
    using Stored = EdsStoredEvent;
    using Calendar = EdsKeptCalendar;

    explicit Impl(std::function<void()> changed)
        : calendars(QDBusConnection::sessionBus(), EdsBusSources::Kind::events, true,
                    {[this](const std::string& source, const QStringList& objects) { store(source, objects); },
                     [this](const std::string& source, const QStringList& ids) { remove(source, ids); },
                     [this](const std::string& source) { kept.erase(source); }},
                    std::move(changed)) {}

    void store(const std::string& source, const QStringList& objects) {
        Calendar& calendar = kept[source];
        for (const QString& object : objects) {
            const std::string body = object.toStdString();
            EdsComponent event = edsParse(body, ICAL_VEVENT_COMPONENT);
            if (!event) continue;
            const char* uid = icalcomponent_get_uid(event.get());
            icalproperty* start = icalcomponent_get_first_property(event.get(), ICAL_DTSTART_PROPERTY);
            if (!uid || !*uid || !start) continue;
            Stored stored;
            stored.uid = uid;
            std::string key = stored.uid + "\n";
            if (icalproperty* moved = icalcomponent_get_first_property(event.get(), ICAL_RECURRENCEID_PROPERTY)) {
                stored.isMoved = true;
                key += icalproperty_get_value_as_string(moved);
            }
            stored.repeats = icalcomponent_get_first_property(event.get(), ICAL_RRULE_PROPERTY) ||
                             icalcomponent_get_first_property(event.get(), ICAL_RDATE_PROPERTY);
            const auto span = edsEventSpan(event.get(), calendar.zones);
            if (!span) continue;
            stored.from = span->first - kSlack;
            stored.to = stored.repeats ? std::numeric_limits<double>::infinity() : span->second + kSlack;
            for (const icalproperty_kind kind : kTimeProperties)
                for (icalproperty* property = icalcomponent_get_first_property(event.get(), kind); property;
                     property = icalcomponent_get_next_property(event.get(), kind))
                    if (auto zone = edsZoneToFetch(property)) askZone(source, calendar, *zone);
            stored.text = body;
            calendar.events[key] = std::move(stored);
        }
    }

    void remove(const std::string& source, const QStringList& ids) {
        const auto found = kept.find(source);
        if (found == kept.end()) return;
        auto& events = found->second.events;
        for (const QString& id : ids) {
            const std::string text = id.toStdString();
            const auto newline = text.find('\n');
            if (newline != std::string::npos && newline + 1 < text.size()) {
                events.erase(text);
                continue;
            }
            // A uid alone stands for the whole event or for one of its moved occurrences (the
            // repeating event then comes changed): what is left of it is asked for, and only
            // the answer changes what is kept, so the event never vanishes in between.
            const std::string uid = text.substr(0, newline);
            if (recheck(source, uid)) continue;
            const std::string prefix = uid + "\n";
            for (auto it = events.lower_bound(prefix); it != events.end() && it->first.rfind(prefix, 0) == 0;)
                it = events.erase(it);
        }
    }

    // Asks what is left of the event `uid`; false when the calendar cannot be asked.
    bool recheck(const std::string& source, const std::string& uid) {
        const bool asked = calendars.call(
            source, QStringLiteral("GetObject"), {QString::fromStdString(uid), QString()},
            [this, source, uid](const QDBusMessage& reply) {
                const auto found = kept.find(source);
                if (found == kept.end()) return;
                auto& events = found->second.events;
                const std::string prefix = uid + "\n";
                for (auto it = events.lower_bound(prefix); it != events.end() && it->first.rfind(prefix, 0) == 0;)
                    it = events.erase(it);
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                    QStringList left;
                    for (const std::string& text : edsComponentTexts(
                             reply.arguments().constFirst().toString().toStdString(), ICAL_VEVENT_COMPONENT))
                        left.push_back(QString::fromStdString(text));
                    store(source, left);
                }
                calendars.tellChanged();
            });
        return asked;
    }

    // A zone the calendar defines itself, asked for once; its arrival is a change.
    void askZone(const std::string& source, Calendar& calendar, const std::string& tzid) {
        if (!calendar.zonesAsked.insert(tzid).second) return;
        calendars.call(
            source, QStringLiteral("GetTimezone"), {QString::fromStdString(tzid)},
            [this, source, tzid](const QDBusMessage& reply) {
                const auto found = kept.find(source);
                if (found == kept.end() || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;
                if (found->second.zones.add(tzid, reply.arguments().constFirst().toString().toStdString()))
                    calendars.tellChanged();
            });
    }

    EdsBusSources calendars;
    std::map<std::string, Calendar> kept;  // by source uid
};

EdsCalendarStore::EdsCalendarStore() : m_impl(std::make_unique<Impl>([this] { changed(); })) {}

EdsCalendarStore::~EdsCalendarStore() = default;

void EdsCalendarStore::requestAccess(std::function<void()> done) {
    // Nothing to ask on Linux: the request is over at once.
    if (done) done();
}

bool EdsCalendarStore::hasAnswered() const { return m_impl->calendars.isSettled(); }

std::vector<CalendarSourceKind> EdsCalendarStore::sourceKinds() const {
    std::vector<CalendarSourceKind> kinds;
    for (const auto* entry : m_impl->calendars.entries())
        kinds.push_back(calendarSourceKind(entry->data.value("Calendar", "BackendName").value_or("")));
    return kinds;
}

std::vector<std::string> EdsCalendarStore::eventCalendars() const {
    std::vector<std::string> titles;
    for (const auto* entry : m_impl->calendars.entries()) titles.push_back(entry->displayName);
    return titles;
}

std::vector<CalendarEventRecord> EdsCalendarStore::events(double from, double to) const {
    std::vector<CalendarEventRecord> list;
    if (!std::isfinite(from) || !std::isfinite(to) || !(from < to)) return list;
    from = std::clamp(from, 0.0, kFarEdge);
    to = std::clamp(to, 0.0, kFarEdge);
    if (!(from < to)) return list;
    for (const auto* entry : m_impl->calendars.entries()) {
        const auto found = m_impl->kept.find(entry->uid);
        if (!entry->opened || found == m_impl->kept.end()) continue;
        const EdsKeptCalendar& calendar = found->second;
        const std::optional<std::string> title = entry->displayName;
        const auto colour = entry->data.value("Calendar", "Color");
        const std::optional<CalendarColor> color = colour ? calendarColorFromHex(*colour) : std::nullopt;
        // The original starts of the moved occurrences, which their repeating event no longer has.
        std::map<std::string, std::set<double>> moved;
        for (const auto& [key, stored] : calendar.events) {
            if (!stored.isMoved) continue;
            EdsComponent event = edsParse(stored.text, ICAL_VEVENT_COMPONENT);
            icalproperty* id =
                event ? icalcomponent_get_first_property(event.get(), ICAL_RECURRENCEID_PROPERTY) : nullptr;
            if (const auto original = edsPropertySeconds(id, calendar.zones)) moved[stored.uid].insert(*original);
        }
        const auto add = [&](icalcomponent* event, const EdsStoredEvent& stored, const EdsOccurrence& occurrence) {
            CalendarEventRecord record;
            record.id = entry->uid + ":" + stored.uid;
            record.title = text(icalcomponent_get_summary(event));
            record.start = occurrence.start;
            record.end = occurrence.end;
            record.isAllDay = occurrence.isAllDay;
            record.isCancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
            record.participation = ownParticipation(event, entry->ownAddress);
            record.location = text(icalcomponent_get_location(event));
            record.url = urlOf(event);
            record.notes = text(icalcomponent_get_description(event));
            record.calendarTitle = title;
            record.calendarColor = color;
            list.push_back(std::move(record));
        };
        // Repeating events first, then the occurrences that were moved.
        for (const bool movedOnes : {false, true}) {
            for (const auto& [key, stored] : calendar.events) {
                if (stored.isMoved != movedOnes || stored.to < from || stored.from > to) continue;
                EdsComponent event = edsParse(stored.text, ICAL_VEVENT_COMPONENT);
                if (!event) continue;
                const auto skipped = movedOnes ? moved.end() : moved.find(stored.uid);
                const std::set<double>* skip = skipped == moved.end() ? nullptr : &skipped->second;
                for (const EdsOccurrence& occurrence : edsOccurrences(event.get(), from, to, calendar.zones))
                    if (!skip || !skip->count(occurrence.start)) add(event.get(), stored, occurrence);
            }
        }
    }
    return list;
}

std::optional<bool> EdsCalendarStore::repeats(std::string_view id) const {
    const auto colon = id.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string source(id.substr(0, colon));
    const auto* entry = m_impl->calendars.entry(source);
    const auto found = m_impl->kept.find(source);
    if (!entry || !entry->opened || found == m_impl->kept.end()) return std::nullopt;
    const std::string prefix = std::string(id.substr(colon + 1)) + "\n";
    std::optional<bool> repeating;
    const auto& events = found->second.events;
    for (auto it = events.lower_bound(prefix); it != events.end() && it->first.rfind(prefix, 0) == 0; ++it)
        repeating = repeating.value_or(false) || it->second.repeats || it->second.isMoved;
    return repeating;
}

}  // namespace nimbril
