#include "app/platform/calendar/eds_calendar_store.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "app/platform/calendar/eds_calendar_facts.h"
#include "app/platform/evolution/eds_client_set.h"
#include "app/platform/evolution/eds_times.h"

namespace nimbril {
namespace {

ICalTimezone* localZone() { return edsLocalZone(); }

double secondsOf(ICalTime* time, ICalTimezone* local) {
    if (i_cal_time_is_date(time)) return static_cast<double>(i_cal_time_as_timet_with_zone(time, local));
    if (ICalTimezone* zone = i_cal_time_get_timezone(time))
        return static_cast<double>(i_cal_time_as_timet_with_zone(time, zone));
    if (i_cal_time_is_utc(time)) return static_cast<double>(i_cal_time_as_timet(time));
    return static_cast<double>(i_cal_time_as_timet_with_zone(time, local));
}

std::optional<std::string> text(const char* value) {
    if (!value) return std::nullopt;
    return std::string(value);
}

Participation participationOf(ICalParameterPartstat status) {
    switch (status) {
        case I_CAL_PARTSTAT_NEEDSACTION:
            return Participation::pending;
        case I_CAL_PARTSTAT_ACCEPTED:
            return Participation::accepted;
        case I_CAL_PARTSTAT_DECLINED:
            return Participation::declined;
        case I_CAL_PARTSTAT_TENTATIVE:
            return Participation::tentative;
        default:
            return Participation::other;
    }
}

std::optional<Participation> ownParticipation(ICalComponent* component, const std::string& own) {
    if (own.empty()) return std::nullopt;
    std::optional<Participation> found;
    for (ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY); property;) {
        const char* attendee = i_cal_property_get_attendee(property);
        if (!found && attendee && isOwnAddress(attendee, own)) {
            ICalParameter* status = i_cal_property_get_first_parameter(property, I_CAL_PARTSTAT_PARAMETER);
            found = status ? participationOf(i_cal_parameter_get_partstat(status)) : Participation::pending;
            if (status) g_object_unref(status);
        }
        g_object_unref(property);
        property = found ? nullptr : i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY);
    }
    return found;
}

std::optional<std::string> urlOf(ICalComponent* component) {
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY);
    if (!property) return std::nullopt;
    auto url = text(i_cal_property_get_url(property));
    g_object_unref(property);
    return url;
}

struct Gathering {
    const EdsClientSet::Entry* entry;
    std::string sourceUid;
    std::optional<std::string> calendarTitle;
    std::optional<CalendarColor> color;
    ICalTimezone* local;
    std::vector<CalendarEventRecord>* list;
    // The original starts of the occurrences that were moved, which the repeating event no longer has.
    const std::set<double>* moved = nullptr;
};

gboolean gatherInstance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*,
                        GError**) {
    auto* gathering = static_cast<Gathering*>(data);
    CalendarEventRecord record;
    record.start = secondsOf(start, gathering->local);
    if (gathering->moved && gathering->moved->count(record.start)) return TRUE;
    if (const char* uid = i_cal_component_get_uid(component); uid && *uid) record.id = gathering->sourceUid + ":" + uid;
    record.title = text(i_cal_component_get_summary(component));
    record.isAllDay = i_cal_time_is_date(start);
    record.end = end ? secondsOf(end, gathering->local) : record.start;
    if (record.end < record.start) record.end = record.start;
    record.isCancelled = i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED;
    record.participation = ownParticipation(component, gathering->entry->ownAddress);
    record.location = text(i_cal_component_get_location(component));
    record.url = urlOf(component);
    record.notes = text(i_cal_component_get_description(component));
    record.calendarTitle = gathering->calendarTitle;
    record.calendarColor = gathering->color;
    gathering->list->push_back(std::move(record));
    return TRUE;
}

// The moment a moved occurrence was first planned for (its RECURRENCE-ID), with its zone
// looked up in the calendar; none for a component that is not a moved occurrence.
std::optional<double> originalStart(ICalComponent* component, ECalClient* client, ICalTimezone* local) {
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY);
    if (!property) return std::nullopt;
    ICalTime* time = i_cal_property_get_recurrenceid(property);
    std::optional<double> seconds;
    if (time) {
        ICalTimezone* zone = nullptr;
        if (ICalParameter* tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER)) {
            zone = e_cal_client_tzlookup_cb(i_cal_parameter_get_tzid(tzid), client, nullptr, nullptr);
            g_object_unref(tzid);
        }
        if (zone && !i_cal_time_is_date(time) && !i_cal_time_is_utc(time))
            seconds = static_cast<double>(i_cal_time_as_timet_with_zone(time, zone));
        else
            seconds = secondsOf(time, local);
        g_object_unref(time);
    }
    g_object_unref(property);
    return seconds;
}

// The window as the data server's query language writes it.
std::string overlapQuery(time_t start, time_t end) {
    gchar* from = isodate_from_time_t(start);
    gchar* to = isodate_from_time_t(end);
    std::string query = std::string("(occur-in-time-range? (make-time \"") + from + "\") (make-time \"" + to + "\"))";
    g_free(from);
    g_free(to);
    return query;
}

// The largest window edge a time_t of any width takes without overflow.
constexpr double kFarEdge = 253402300799.0;  // 9999-12-31 23:59:59 UTC

}  // namespace

struct EdsCalendarStore::Impl {
    explicit Impl(std::function<void()> changed) : calendars(EdsClientSet::Kind::events, std::move(changed)) {}
    EdsClientSet calendars;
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
    for (const auto* entry : m_impl->calendars.entries()) {
        auto* extension = e_source_get_extension(entry->source, E_SOURCE_EXTENSION_CALENDAR);
        const char* backend = e_source_backend_get_backend_name(E_SOURCE_BACKEND(extension));
        kinds.push_back(calendarSourceKind(backend ? backend : ""));
    }
    return kinds;
}

std::vector<std::string> EdsCalendarStore::eventCalendars() const {
    std::vector<std::string> titles;
    for (const auto* entry : m_impl->calendars.entries()) {
        const char* name = e_source_get_display_name(entry->source);
        titles.emplace_back(name ? name : "");
    }
    return titles;
}

std::vector<CalendarEventRecord> EdsCalendarStore::events(double from, double to) const {
    std::vector<CalendarEventRecord> list;
    if (!std::isfinite(from) || !std::isfinite(to) || !(from < to)) return list;
    const auto start = static_cast<time_t>(std::floor(std::clamp(from, 0.0, kFarEdge)));
    const auto end = static_cast<time_t>(std::ceil(std::clamp(to, 0.0, kFarEdge)));
    if (start >= end) return list;
    ICalTimezone* local = localZone();
    ICalTimezone* utc = i_cal_timezone_get_utc_timezone();
    ICalTime* windowStart = i_cal_time_new_from_timet_with_zone(start, FALSE, utc);
    ICalTime* windowEnd = i_cal_time_new_from_timet_with_zone(end, FALSE, utc);
    const std::string query = overlapQuery(start, end);
    for (const auto* entry : m_impl->calendars.entries()) {
        if (!entry->client) continue;
        GSList* components = nullptr;
        if (!e_cal_client_get_object_list_as_comps_sync(entry->client, query.c_str(), &components, nullptr, nullptr))
            continue;
        auto* extension =
            static_cast<ESourceSelectable*>(e_source_get_extension(entry->source, E_SOURCE_EXTENSION_CALENDAR));
        gchar* colour = e_source_selectable_dup_color(extension);
        Gathering gathering{entry,
                            e_source_get_uid(entry->source),
                            text(e_source_get_display_name(entry->source)),
                            colour ? calendarColorFromHex(colour) : std::nullopt,
                            local,
                            &list};
        g_free(colour);
        // Moved occurrences are components of their own, which the window's query may leave out
        // when only their original slot lies in it: each repeating event's are asked for, and
        // the repeating event leaves their original slots out.
        std::vector<ECalComponent*> occurrences;
        std::set<std::string> repeating;
        for (GSList* item = components; item; item = item->next) {
            auto* component = static_cast<ECalComponent*>(item->data);
            const char* uid = e_cal_component_get_uid(component);
            if (!uid || e_cal_component_is_instance(component) || !e_cal_component_has_recurrences(component)) continue;
            if (!repeating.insert(uid).second) continue;
            GSList* all = nullptr;
            if (!e_cal_client_get_objects_for_uid_sync(entry->client, uid, &all, nullptr, nullptr)) continue;
            for (GSList* one = all; one; one = one->next) {
                auto* instance = static_cast<ECalComponent*>(one->data);
                if (e_cal_component_is_instance(instance))
                    occurrences.push_back(static_cast<ECalComponent*>(g_object_ref(instance)));
            }
            g_slist_free_full(all, g_object_unref);
        }
        for (GSList* item = components; item; item = item->next) {
            auto* component = static_cast<ECalComponent*>(item->data);
            const char* uid = e_cal_component_get_uid(component);
            if (e_cal_component_is_instance(component) && !(uid && repeating.count(uid)))
                occurrences.push_back(static_cast<ECalComponent*>(g_object_ref(component)));
        }
        std::map<std::string, std::set<double>> moved;
        for (ECalComponent* occurrence : occurrences) {
            ICalComponent* component = e_cal_component_get_icalcomponent(occurrence);
            const char* uid = i_cal_component_get_uid(component);
            if (const auto original = originalStart(component, entry->client, local); original && uid)
                moved[uid].insert(*original);
        }
        const auto generate = [&](ICalComponent* component, const std::set<double>* skipped) {
            gathering.moved = skipped;
            e_cal_recur_generate_instances_sync(component, windowStart, windowEnd, &gatherInstance, &gathering,
                                                &e_cal_client_tzlookup_cb, entry->client, local, nullptr, nullptr);
        };
        for (GSList* item = components; item; item = item->next) {
            auto* component = static_cast<ECalComponent*>(item->data);
            if (e_cal_component_is_instance(component)) continue;
            const char* uid = e_cal_component_get_uid(component);
            const auto found = uid ? moved.find(uid) : moved.end();
            generate(e_cal_component_get_icalcomponent(component), found == moved.end() ? nullptr : &found->second);
        }
        for (ECalComponent* occurrence : occurrences) {
            generate(e_cal_component_get_icalcomponent(occurrence), nullptr);
            g_object_unref(occurrence);
        }
        g_slist_free_full(components, g_object_unref);
    }
    g_object_unref(windowStart);
    g_object_unref(windowEnd);
    return list;
}

std::optional<bool> EdsCalendarStore::repeats(std::string_view id) const {
    const auto colon = id.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto* entry = m_impl->calendars.entry(std::string(id.substr(0, colon)));
    if (!entry || !entry->client) return std::nullopt;
    const std::string uid(id.substr(colon + 1));
    GSList* components = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_objects_for_uid_sync(entry->client, uid.c_str(), &components, nullptr, &error)) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::optional<bool> repeating;
    for (GSList* item = components; item; item = item->next) {
        auto* component = static_cast<ECalComponent*>(item->data);
        repeating = repeating.value_or(false) || e_cal_component_has_recurrences(component) ||
                    e_cal_component_is_instance(component);
    }
    g_slist_free_full(components, g_object_unref);
    return repeating;
}

}  // namespace nimbril
