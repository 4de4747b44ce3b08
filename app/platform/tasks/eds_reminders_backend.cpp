#include "app/platform/tasks/eds_reminders_backend.h"

#include <ctime>
#include <map>

#include "app/platform/evolution/eds_client_set.h"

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

TaskRecord recordOf(ICalComponent* component) {
    TaskRecord record;
    record.id = i_cal_component_get_uid(component) ? i_cal_component_get_uid(component) : "";
    record.title = text(i_cal_component_get_summary(component));
    record.completed = isCompleted(component);
    record.due = propertyTime(component, I_CAL_DUE_PROPERTY, &i_cal_property_get_due);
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
    };

    void fetch(const std::string& listID, const std::string& query, Rows done) {
        const auto* entry = lists.entry(listID);
        if (!entry || !entry->client) {
            if (done) done({});
            return;
        }
        e_cal_client_get_object_list_as_comps(entry->client, query.c_str(), cancellable, &Impl::onFetched,
                                              new Fetch{this, listID, std::move(done)});
    }

    static void onFetched(GObject* client, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(data));
        GSList* components = nullptr;
        GError* error = nullptr;
        e_cal_client_get_object_list_as_comps_finish(E_CAL_CLIENT(client), result, &components, &error);
        if (wasCancelled(error)) {
            g_clear_error(&error);
            g_slist_free_full(components, g_object_unref);
            return;
        }
        g_clear_error(&error);
        std::vector<TaskRecord> rows;
        for (GSList* item = components; item; item = item->next) {
            ICalComponent* component = e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(item->data));
            rows.push_back(recordOf(component));
            fetch->impl->owners[rows.back().id] = fetch->listID;
        }
        g_slist_free_full(components, g_object_unref);
        if (fetch->done) fetch->done(std::move(rows));
    }

    // The client that holds the task and the task itself (to be unreffed); none when not found.
    std::pair<ECalClient*, ICalComponent*> find(const std::string& taskID) {
        const auto ask = [&](const EdsClientSet::Entry* entry) -> ICalComponent* {
            if (!entry || !entry->client) return nullptr;
            ICalComponent* component = nullptr;
            if (!e_cal_client_get_object_sync(entry->client, taskID.c_str(), nullptr, &component, nullptr, nullptr))
                return nullptr;
            return component;
        };
        if (const auto owner = owners.find(taskID); owner != owners.end())
            if (const auto* entry = lists.entry(owner->second))
                if (ICalComponent* component = ask(entry)) return {entry->client, component};
        for (const auto* entry : lists.entries())
            if (ICalComponent* component = ask(entry)) return {entry->client, component};
        return {nullptr, nullptr};
    }

    static bool modify(ECalClient* client, ICalComponent* component) {
        const gboolean ok = e_cal_client_modify_object_sync(client, component, E_CAL_OBJ_MOD_ALL,
                                                            E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr);
        g_object_unref(component);
        return ok;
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
    m_impl->fetch(listID, "(not (is-completed?))", std::move(done));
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

bool EdsRemindersBackend::add(const std::string& listID, const std::string& title) {
    const auto* entry = m_impl->lists.entry(listID);
    if (!entry || !entry->client) return false;
    ICalComponent* task = i_cal_component_new_vtodo();
    gchar* uid = e_util_generate_uid();
    i_cal_component_set_uid(task, uid);
    g_free(uid);
    i_cal_component_set_summary(task, title.c_str());
    ICalTime* now = utcNow();
    i_cal_component_take_property(task, i_cal_property_new_created(now));
    i_cal_component_set_dtstamp(task, now);
    g_object_unref(now);
    gchar* created = nullptr;
    const gboolean ok =
        e_cal_client_create_object_sync(entry->client, task, E_CAL_OPERATION_FLAG_NONE, &created, nullptr, nullptr);
    if (created) m_impl->owners[created] = listID;
    g_free(created);
    g_object_unref(task);
    return ok;
}

bool EdsRemindersBackend::rename(const std::string& taskID, const std::string& title) {
    auto [client, task] = m_impl->find(taskID);
    if (!task) return false;
    if (const char* current = i_cal_component_get_summary(task); current && title == current) {
        g_object_unref(task);
        return true;
    }
    i_cal_component_set_summary(task, title.c_str());
    return Impl::modify(client, task);
}

bool EdsRemindersBackend::remove(const std::string& taskID) {
    auto [client, task] = m_impl->find(taskID);
    if (!task) return false;
    g_object_unref(task);
    return e_cal_client_remove_object_sync(client, taskID.c_str(), nullptr, E_CAL_OBJ_MOD_ALL,
                                           E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr);
}

bool EdsRemindersBackend::setDone(const std::string& taskID, bool done) {
    auto [client, task] = m_impl->find(taskID);
    if (!task) return false;
    if (isCompleted(task) == done) {
        g_object_unref(task);
        return true;
    }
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
    return Impl::modify(client, task);
}

}  // namespace nimbril
