#include "app/platform/tasks/eds_reminders_backend.h"

#include <ctime>
#include <map>
#include <memory>
#include <set>

#include "app/platform/evolution/eds_client_set.h"
#include "app/platform/evolution/eds_times.h"

namespace nimbril {
namespace {

std::optional<std::string> text(const char* value) {
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<double> propertyTime(ICalComponent* component, ICalPropertyKind kind, ICalTime* (*read)(ICalProperty*)) {
    ICalProperty* property = i_cal_component_get_first_property(component, kind);
    if (!property) return std::nullopt;
    ICalTime* time = read(property);
    std::optional<double> seconds;
    if (time && !i_cal_time_is_null_time(time)) seconds = static_cast<double>(i_cal_time_as_timet(time));
    if (time) g_object_unref(time);
    g_object_unref(property);
    return seconds;
}

bool isCompleted(ICalComponent* component) {
    if (i_cal_component_get_status(component) == I_CAL_STATUS_COMPLETED) return true;
    ICalProperty* completed = i_cal_component_get_first_property(component, I_CAL_COMPLETED_PROPERTY);
    if (!completed) return false;
    g_object_unref(completed);
    return true;
}

// The due moment in the due date's own zone: a date alone is that day here, not in UTC. A zone
// the list defines itself comes from `zones`, fetched beforehand.
std::optional<double> dueSeconds(ICalComponent* component, const EdsZones& zones) {
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_DUE_PROPERTY);
    if (!property) return std::nullopt;
    ICalTime* time = i_cal_property_get_due(property);
    const auto seconds = edsPropertySeconds(property, time, zones);
    if (time) g_object_unref(time);
    g_object_unref(property);
    return seconds;
}

// The zone the task's due date names when libical does not know it.
std::optional<std::string> dueZoneToFetch(ICalComponent* component) {
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_DUE_PROPERTY);
    if (!property) return std::nullopt;
    auto zone = edsZoneToFetch(property);
    g_object_unref(property);
    return zone;
}

ICalComponent* icalOf(GSList* item) {
    return e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(item->data));
}

TaskRecord recordOf(ICalComponent* component, const EdsZones& zones) {
    TaskRecord record;
    record.id = i_cal_component_get_uid(component) ? i_cal_component_get_uid(component) : "";
    record.title = text(i_cal_component_get_summary(component));
    record.completed = isCompleted(component);
    record.due = dueSeconds(component, zones);
    record.created = propertyTime(component, I_CAL_CREATED_PROPERTY, &i_cal_property_get_created);
    return record;
}

bool wasCancelled(const GError* error) { return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

ICalTime* utcNow() {
    return i_cal_time_new_from_timet_with_zone(std::time(nullptr), FALSE, i_cal_timezone_get_utc_timezone());
}

}  // namespace

struct EdsRemindersBackend::Impl {
    explicit Impl(std::function<void()> changed) : lists(EdsClientSet::Kind::tasks, std::move(changed)) {}
    ~Impl() {
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
    }

    struct Fetch {
        Impl* impl;
        std::string listID;
        Rows done;
        bool openOnly = false;
        // Once fetched: the tasks, and the list's own zones their due dates name.
        GSList* components = nullptr;
        EdsZones zones;
        std::size_t zonesAwaited = 0;
        ~Fetch() { g_slist_free_full(components, g_object_unref); }
    };

    void fetch(const std::string& listID, const std::string& query, Rows done, bool openOnly = false) {
        const auto* entry = lists.entry(listID);
        if (!entry || !entry->client) {
            if (done) done({});
            return;
        }
        e_cal_client_get_object_list_as_comps(entry->client, query.c_str(), cancellable, &Impl::onFetched,
                                              new Fetch{this, listID, std::move(done), openOnly});
    }

    static void onFetched(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(data));
        GError* error = nullptr;
        e_cal_client_get_object_list_as_comps_finish(E_CAL_CLIENT(client), result, &fetch->components, &error);
        if (wasCancelled(error)) {
            g_clear_error(&error);
            return;
        }
        g_clear_error(&error);
        // A zone libical does not know is the list's own: asked of the data server like every
        // other call here, never waited for.
        std::set<std::string> wanted;
        for (GSList* item = fetch->components; item; item = item->next)
            if (auto zone = dueZoneToFetch(icalOf(item))) wanted.insert(std::move(*zone));
        if (wanted.empty()) return answer(std::move(fetch));
        fetch->zonesAwaited = wanted.size();
        Fetch* waiting = fetch.release();
        for (const std::string& zone : wanted) {
            waiting->zones.emplace(zone, nullptr);
            e_cal_client_get_timezone(E_CAL_CLIENT(client), zone.c_str(), waiting->impl->cancellable, &Impl::onZone,
                                      new ZoneAsked{waiting, zone});
        }
    }

    struct ZoneAsked {
        Fetch* fetch;
        std::string tzid;
    };

    static void onZone(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<ZoneAsked> asked(static_cast<ZoneAsked*>(data));
        ICalTimezone* zone = nullptr;
        GError* error = nullptr;
        // The zone stays the client's, which outlives the fetch.
        const bool found = e_cal_client_get_timezone_finish(E_CAL_CLIENT(client), result, &zone, &error);
        const bool cancelled = wasCancelled(error);
        g_clear_error(&error);
        Fetch* fetch = asked->fetch;
        if (found && zone) fetch->zones[asked->tzid] = zone;
        if (--fetch->zonesAwaited > 0) return;
        std::unique_ptr<Fetch> whole(fetch);
        // The backend that asked is gone: nobody to answer.
        if (cancelled) return;
        answer(std::move(whole));
    }

    static void answer(std::unique_ptr<Fetch> fetch) {
        EdsZones zones;
        for (const auto& [tzid, zone] : fetch->zones)
            if (zone) zones.emplace(tzid, zone);
        std::vector<TaskRecord> rows;
        for (GSList* item = fetch->components; item; item = item->next) {
            TaskRecord record = recordOf(icalOf(item), zones);
            // The query language knows only the COMPLETED time; a task whose status alone says
            // it is done is not open.
            if (fetch->openOnly && record.completed) continue;
            rows.push_back(std::move(record));
            fetch->impl->owners[rows.back().id] = fetch->listID;
        }
        if (fetch->done) fetch->done(std::move(rows));
    }

    // The client of the list the task was last fetched from (or added to); null when unknown.
    ECalClient* clientOf(const std::string& taskID) const {
        const auto owner = owners.find(taskID);
        if (owner == owners.end()) return nullptr;
        const auto* entry = lists.entry(owner->second);
        return entry ? entry->client : nullptr;
    }

    // One write under way: its answer, and the change to make to the task once it is read.
    struct Write {
        Impl* impl;
        ECalClient* client;
        std::string taskID;
        std::function<bool(ICalComponent*)> change;  // false: nothing to save
        Saved done;
    };

    static void answer(std::unique_ptr<Write> write, GError* error, bool saved) {
        // A cancelled call means the backend is gone: nobody to answer.
        const bool cancelled = wasCancelled(error);
        g_clear_error(&error);
        if (!cancelled && write->done) write->done(saved);
    }

    // Reads the task, changes it and saves it, all without waiting.
    void modify(const std::string& taskID, std::function<bool(ICalComponent*)> change, Saved done) {
        ECalClient* client = clientOf(taskID);
        if (!client) {
            if (done) done(false);
            return;
        }
        e_cal_client_get_object(client, taskID.c_str(), nullptr, cancellable, &Impl::onRead,
                                new Write{this, client, taskID, std::move(change), std::move(done)});
    }

    static void onRead(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Write> write(static_cast<Write*>(data));
        ICalComponent* task = nullptr;
        GError* error = nullptr;
        if (!e_cal_client_get_object_finish(E_CAL_CLIENT(client), result, &task, &error) || !task)
            return answer(std::move(write), error, false);
        if (!write->change(task)) {
            g_object_unref(task);
            return answer(std::move(write), nullptr, true);
        }
        Write* pending = write.release();
        e_cal_client_modify_object(pending->client, task, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                   pending->impl->cancellable, &Impl::onModified, pending);
        g_object_unref(task);
    }

    static void onModified(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Write> write(static_cast<Write*>(data));
        GError* error = nullptr;
        const bool saved = e_cal_client_modify_object_finish(E_CAL_CLIENT(client), result, &error);
        answer(std::move(write), error, saved);
    }

    static void onRemoved(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Write> write(static_cast<Write*>(data));
        GError* error = nullptr;
        const bool saved = e_cal_client_remove_object_finish(E_CAL_CLIENT(client), result, &error);
        if (saved) write->impl->owners.erase(write->taskID);
        answer(std::move(write), error, saved);
    }

    struct Creation {
        Impl* impl;
        std::string listID;
        Saved done;
    };

    static void onCreated(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Creation> creation(static_cast<Creation*>(data));
        gchar* created = nullptr;
        GError* error = nullptr;
        const bool saved = e_cal_client_create_object_finish(E_CAL_CLIENT(client), result, &created, &error);
        const bool cancelled = wasCancelled(error);
        g_clear_error(&error);
        if (cancelled) {
            g_free(created);
            return;
        }
        if (created) creation->impl->owners[created] = creation->listID;
        g_free(created);
        if (creation->done) creation->done(saved);
    }

    EdsClientSet lists;
    GCancellable* cancellable = g_cancellable_new();
    std::map<std::string, std::string> owners;  // task id → list id, as last fetched
};

EdsRemindersBackend::EdsRemindersBackend() : m_impl(std::make_unique<Impl>([this] { changed(); })) {}

EdsRemindersBackend::~EdsRemindersBackend() = default;

void EdsRemindersBackend::requestAccess(std::function<void(bool granted)> done) {
    // Nothing to ask on Linux.
    if (done) done(true);
}

std::vector<TaskList> EdsRemindersBackend::lists() const {
    std::vector<TaskList> lists;
    for (const auto* entry : m_impl->lists.entries()) {
        const char* title = e_source_get_display_name(entry->source);
        lists.push_back({e_source_get_uid(entry->source), title ? title : ""});
    }
    return lists;
}

std::optional<TaskList> EdsRemindersBackend::defaultList() const {
    ESourceRegistry* registry = m_impl->lists.registry();
    if (!registry) return std::nullopt;
    ESource* source = e_source_registry_ref_default_task_list(registry);
    if (!source) return std::nullopt;
    std::optional<TaskList> list;
    if (m_impl->lists.entry(e_source_get_uid(source))) {
        const char* title = e_source_get_display_name(source);
        list = TaskList{e_source_get_uid(source), title ? title : ""};
    }
    g_object_unref(source);
    return list;
}

void EdsRemindersBackend::fetchOpen(const std::string& listID, Rows done) {
    m_impl->fetch(listID, "(not (is-completed?))", std::move(done), true);
}

void EdsRemindersBackend::fetchCompleted(const std::string& listID, double since, Rows done) {
    const auto moment = static_cast<time_t>(std::max(since, 0.0) < 253402300799.0 ? std::max(since, 0.0) : 0.0);
    gchar* iso = isodate_from_time_t(moment);
    // The query language has "completed-before?" only: at or after `since` is its negation.
    const std::string query =
        std::string("(and (is-completed?) (not (completed-before? (make-time \"") + iso + "\"))))";
    g_free(iso);
    m_impl->fetch(listID, query, std::move(done));
}

void EdsRemindersBackend::add(const std::string& listID, const std::string& title, Saved done) {
    const auto* entry = m_impl->lists.entry(listID);
    if (!entry || !entry->client) {
        if (done) done(false);
        return;
    }
    ICalComponent* task = i_cal_component_new_vtodo();
    gchar* uid = e_util_generate_uid();
    i_cal_component_set_uid(task, uid);
    g_free(uid);
    i_cal_component_set_summary(task, title.c_str());
    ICalTime* now = utcNow();
    i_cal_component_take_property(task, i_cal_property_new_created(now));
    i_cal_component_set_dtstamp(task, now);
    g_object_unref(now);
    e_cal_client_create_object(entry->client, task, E_CAL_OPERATION_FLAG_NONE, m_impl->cancellable, &Impl::onCreated,
                               new Impl::Creation{m_impl.get(), listID, std::move(done)});
    g_object_unref(task);
}

void EdsRemindersBackend::rename(const std::string& taskID, const std::string& title, Saved done) {
    m_impl->modify(
        taskID,
        [title](ICalComponent* task) {
            if (const char* current = i_cal_component_get_summary(task); current && title == current) return false;
            i_cal_component_set_summary(task, title.c_str());
            return true;
        },
        std::move(done));
}

void EdsRemindersBackend::remove(const std::string& taskID, Saved done) {
    ECalClient* client = m_impl->clientOf(taskID);
    if (!client) {
        if (done) done(false);
        return;
    }
    e_cal_client_remove_object(client, taskID.c_str(), nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                               m_impl->cancellable, &Impl::onRemoved,
                               new Impl::Write{m_impl.get(), client, taskID, {}, std::move(done)});
}

void EdsRemindersBackend::setDone(const std::string& taskID, bool done, Saved saved) {
    m_impl->modify(
        taskID,
        [done](ICalComponent* task) {
            if (isCompleted(task) == done) return false;
            if (ICalProperty* completed = i_cal_component_get_first_property(task, I_CAL_COMPLETED_PROPERTY)) {
                i_cal_component_remove_property(task, completed);
                g_object_unref(completed);
            }
            if (ICalProperty* percent = i_cal_component_get_first_property(task, I_CAL_PERCENTCOMPLETE_PROPERTY)) {
                i_cal_component_remove_property(task, percent);
                g_object_unref(percent);
            }
            if (done) {
                ICalTime* now = utcNow();
                i_cal_component_take_property(task, i_cal_property_new_completed(now));
                g_object_unref(now);
                i_cal_component_take_property(task, i_cal_property_new_percentcomplete(100));
                i_cal_component_set_status(task, I_CAL_STATUS_COMPLETED);
            } else {
                i_cal_component_set_status(task, I_CAL_STATUS_NEEDSACTION);
            }
            return true;
        },
        std::move(saved));
}

}  // namespace nimbril
