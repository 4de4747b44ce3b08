#include "app/platform/calendar/eds_calendar_store.h"

#include <cmath>
#include <limits>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "app/platform/calendar/eds_calendar_facts.h"
#include "app/platform/evolution/eds_client_set.h"

namespace nimbril {
namespace {

// The zone that all-day and floating times are read in: the one the application counts days in.
ICalTimezone* localZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string name;
    id.toUTF8String(name);
    if (ICalTimezone* builtin = i_cal_timezone_get_builtin_timezone(name.c_str())) return builtin;
    return i_cal_timezone_get_utc_timezone();
}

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
};

gboolean gatherInstance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*,
                        GError**) {
    auto* gathering = static_cast<Gathering*>(data);
    CalendarEventRecord record;
    if (const char* uid = i_cal_component_get_uid(component); uid && *uid) record.id = gathering->sourceUid + ":" + uid;
    record.title = text(i_cal_component_get_summary(component));
    record.isAllDay = i_cal_time_is_date(start);
    record.start = secondsOf(start, gathering->local);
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
    for (const auto* entry : m_impl->calendars.entries()) {
        if (!entry->client) continue;
        e_cal_client_set_default_timezone(entry->client, local);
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
        e_cal_client_generate_instances_sync(entry->client, start, end, nullptr, &gatherInstance, &gathering);
    }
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
