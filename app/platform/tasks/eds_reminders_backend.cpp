#include "app/platform/tasks/eds_reminders_backend.h"

// Before Qt's headers, whose "signals" keyword GIO's headers use as a name.
#include <gio/gio.h>

#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <set>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>

#include "app/platform/evolution/eds_bus_sources.h"
#include "app/platform/evolution/eds_ical.h"

namespace nimbril {

// An object's uid and recurrence id, as the data server's removal takes them: "(ss)".
struct EdsObjectId {
    QString uid;
    QString rid;
};

QDBusArgument& operator<<(QDBusArgument& argument, const EdsObjectId& id) {
    argument.beginStructure();
    argument << id.uid << id.rid;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, EdsObjectId& id) {
    argument.beginStructure();
    argument >> id.uid >> id.rid;
    argument.endStructure();
    return argument;
}

}  // namespace nimbril

Q_DECLARE_METATYPE(nimbril::EdsObjectId)

namespace nimbril {
namespace {

// The list the registry falls back to when the person chose none.
constexpr const char* kBuiltInList = "system-task-list";
// Where the desktop keeps the list the person chose for new tasks (in Evolution, To Do...).
constexpr const char* kDefaultsSchema = "org.gnome.Evolution.DefaultSources";
constexpr const char* kDefaultTaskListKey = "default-task-list";

// The uid of the task list the person chose; none where the desktop has no such setting. Read
// from the settings' local database, which never waits on the bus.
std::optional<std::string> chosenTaskList() {
    GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
    GSettingsSchema* schema = schemas ? g_settings_schema_source_lookup(schemas, kDefaultsSchema, TRUE) : nullptr;
    if (!schema) return std::nullopt;
    const bool known = g_settings_schema_has_key(schema, kDefaultTaskListKey);
    g_settings_schema_unref(schema);
    if (!known) return std::nullopt;
    GSettings* settings = g_settings_new(kDefaultsSchema);
    gchar* uid = g_settings_get_string(settings, kDefaultTaskListKey);
    std::optional<std::string> chosen;
    if (uid && *uid) chosen = uid;
    g_free(uid);
    g_object_unref(settings);
    return chosen;
}

std::optional<std::string> text(const char* value) {
    if (!value) return std::nullopt;
    return std::string(value);
}

bool isCompleted(icalcomponent* task) {
    return icalcomponent_get_status(task) == ICAL_STATUS_COMPLETED ||
           icalcomponent_get_first_property(task, ICAL_COMPLETED_PROPERTY) != nullptr;
}

// A UTC time property's moment (CREATED); none without one.
std::optional<double> utcTime(icalcomponent* task, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(task, kind);
    if (!property) return std::nullopt;
    const icaltimetype time = icalvalue_get_datetime(icalproperty_get_value(property));
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
    return static_cast<double>(icaltime_as_timet(time));
}

TaskRecord recordOf(icalcomponent* task, const EdsZones& zones) {
    TaskRecord record;
    const char* uid = icalcomponent_get_uid(task);
    record.id = uid ? uid : "";
    record.title = text(icalcomponent_get_summary(task));
    record.completed = isCompleted(task);
    // The due moment in the due date's own zone: a date alone is that day here, not in UTC.
    record.due = edsPropertySeconds(icalcomponent_get_first_property(task, ICAL_DUE_PROPERTY), zones);
    record.created = utcTime(task, ICAL_CREATED_PROPERTY);
    return record;
}

icaltimetype utcNow() { return icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone()); }

std::string textOf(icalcomponent* component) {
    char* ical = icalcomponent_as_ical_string_r(component);
    std::string result = ical ? ical : "";
    free(ical);
    return result;
}

// A new task's UID: 160 random bits in hex, as unique as the data server's own.
std::string newUid() {
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string uid;
    for (int i = 0; i < 5; ++i) {
        const auto bits = static_cast<std::uint32_t>(source());
        for (int shift = 28; shift >= 0; shift -= 4) uid.push_back(kDigits[(bits >> shift) & 0xF]);
    }
    return uid;
}

bool answered(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

}  // namespace

struct EdsRemindersBackend::Impl {
    explicit Impl(std::function<void()> changed)
        : lists(QDBusConnection::sessionBus(), EdsBusSources::Kind::tasks, false, {}, std::move(changed)) {}

    // One fetch under way: the tasks once they came, and the list's own zones they name.
    struct Fetch {
        std::string listID;
        Rows done;
        bool openOnly = false;
        std::vector<EdsComponent> tasks;
        EdsZones zones;
        std::size_t zonesAwaited = 0;
    };

    void fetch(const std::string& listID, const std::string& query, Rows done, bool openOnly = false) {
        auto pending = std::make_shared<Fetch>();
        pending->listID = listID;
        pending->done = std::move(done);
        pending->openOnly = openOnly;
        const bool asked = lists.call(listID, QStringLiteral("GetObjectList"), {QString::fromStdString(query)},
                                      [this, pending](const QDBusMessage& reply) { fetched(pending, reply); });
        if (!asked && pending->done) pending->done({});
    }

    void fetched(const std::shared_ptr<Fetch>& fetch, const QDBusMessage& reply) {
        if (answered(reply) && !reply.arguments().isEmpty())
            for (const QString& object : reply.arguments().constFirst().toStringList())
                if (EdsComponent task = edsParse(object.toStdString(), ICAL_VTODO_COMPONENT))
                    fetch->tasks.push_back(std::move(task));
        // A zone libical does not know is the list's own: asked of the data server like every
        // other call here, never waited for.
        std::set<std::string> wanted;
        for (const EdsComponent& task : fetch->tasks)
            if (auto zone = edsZoneToFetch(icalcomponent_get_first_property(task.get(), ICAL_DUE_PROPERTY)))
                wanted.insert(std::move(*zone));
        for (const std::string& zone : wanted) {
            const bool asked =
                lists.call(fetch->listID, QStringLiteral("GetTimezone"), {QString::fromStdString(zone)},
                           [this, fetch, zone](const QDBusMessage& reply) {
                               if (answered(reply) && !reply.arguments().isEmpty())
                                   fetch->zones.add(zone, reply.arguments().constFirst().toString().toStdString());
                               if (--fetch->zonesAwaited == 0) answer(*fetch);
                           });
            if (asked) ++fetch->zonesAwaited;
        }
        if (fetch->zonesAwaited == 0) answer(*fetch);
    }

    void answer(Fetch& fetch) {
        std::vector<TaskRecord> rows;
        for (const EdsComponent& task : fetch.tasks) {
            TaskRecord record = recordOf(task.get(), fetch.zones);
            // The query language knows only the COMPLETED time; a task whose status alone says
            // it is done is not open.
            if (fetch.openOnly && record.completed) continue;
            rows.push_back(std::move(record));
            owners[rows.back().id] = fetch.listID;
        }
        if (fetch.done) fetch.done(std::move(rows));
    }

    // The list the task was last fetched from (or added to); empty when unknown.
    std::string listOf(const std::string& taskID) const {
        const auto owner = owners.find(taskID);
        return owner == owners.end() ? std::string() : owner->second;
    }

    // Reads the task, changes it and saves it, all without waiting. `change` answers false when
    // there is nothing to save.
    void modify(const std::string& taskID, std::function<bool(icalcomponent*)> change, Saved done) {
        const std::string listID = listOf(taskID);
        const bool asked = lists.call(
            listID, QStringLiteral("GetObject"), {QString::fromStdString(taskID), QString()},
            [this, listID, change = std::move(change), done](const QDBusMessage& reply) {
                EdsComponent task =
                    answered(reply) && !reply.arguments().isEmpty()
                        ? edsParse(reply.arguments().constFirst().toString().toStdString(), ICAL_VTODO_COMPONENT)
                        : nullptr;
                if (!task) {
                    if (done) done(false);
                    return;
                }
                if (!change(task.get())) {
                    if (done) done(true);
                    return;
                }
                const bool saving =
                    lists.call(listID, QStringLiteral("ModifyObjects"),
                               {QStringList{QString::fromStdString(textOf(task.get()))}, QStringLiteral("all"), 0u},
                               [done](const QDBusMessage& reply) {
                                   if (done) done(answered(reply));
                               });
                if (!saving && done) done(false);
            });
        if (!asked && done) done(false);
    }

    EdsBusSources lists;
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
    for (const auto* entry : m_impl->lists.entries()) lists.push_back({entry->uid, entry->displayName});
    return lists;
}

std::optional<TaskList> EdsRemindersBackend::defaultList() const {
    // The chosen list while it is there and enabled, else the built-in one.
    const auto chosen = chosenTaskList();
    const auto* entry = chosen ? m_impl->lists.entry(*chosen) : nullptr;
    if (!entry) entry = m_impl->lists.entry(kBuiltInList);
    if (!entry) return std::nullopt;
    return TaskList{entry->uid, entry->displayName};
}

void EdsRemindersBackend::fetchOpen(const std::string& listID, Rows done) {
    m_impl->fetch(listID, "(not (is-completed?))", std::move(done), true);
}

void EdsRemindersBackend::fetchCompleted(const std::string& listID, double since, Rows done) {
    const auto moment = static_cast<std::time_t>(std::max(since, 0.0) < 253402300799.0 ? std::max(since, 0.0) : 0.0);
    // The query language has "completed-before?" only: at or after `since` is its negation.
    const std::string query =
        "(and (is-completed?) (not (completed-before? (make-time \"" + edsQueryTime(moment) + "\"))))";
    m_impl->fetch(listID, query, std::move(done));
}

void EdsRemindersBackend::add(const std::string& listID, const std::string& title, Saved done) {
    EdsComponent task(icalcomponent_new_vtodo());
    icalcomponent_set_uid(task.get(), newUid().c_str());
    icalcomponent_set_summary(task.get(), title.c_str());
    const icaltimetype now = utcNow();
    icalcomponent_add_property(task.get(), icalproperty_new_created(now));
    icalcomponent_set_dtstamp(task.get(), now);
    const bool asked = m_impl->lists.call(
        listID, QStringLiteral("CreateObjects"), {QStringList{QString::fromStdString(textOf(task.get()))}, 0u},
        [impl = m_impl.get(), listID, done](const QDBusMessage& reply) {
            const bool saved = answered(reply);
            if (saved && !reply.arguments().isEmpty())
                for (const QString& uid : reply.arguments().constFirst().toStringList())
                    impl->owners[uid.toStdString()] = listID;
            if (done) done(saved);
        });
    if (!asked && done) done(false);
}

void EdsRemindersBackend::rename(const std::string& taskID, const std::string& title, Saved done) {
    m_impl->modify(
        taskID,
        [title](icalcomponent* task) {
            if (const char* current = icalcomponent_get_summary(task); current && title == current) return false;
            icalcomponent_set_summary(task, title.c_str());
            return true;
        },
        std::move(done));
}

void EdsRemindersBackend::remove(const std::string& taskID, Saved done) {
    const std::string listID = m_impl->listOf(taskID);
    static const bool registered = [] {
        qDBusRegisterMetaType<EdsObjectId>();
        qDBusRegisterMetaType<QList<EdsObjectId>>();
        return true;
    }();
    (void)registered;
    const QList<EdsObjectId> ids{{QString::fromStdString(taskID), QString()}};
    const bool asked = m_impl->lists.call(listID, QStringLiteral("RemoveObjects"),
                                          {QVariant::fromValue(ids), QStringLiteral("all"), 0u},
                                          [impl = m_impl.get(), taskID, done](const QDBusMessage& reply) {
                                              const bool saved = answered(reply);
                                              if (saved) impl->owners.erase(taskID);
                                              if (done) done(saved);
                                          });
    if (!asked && done) done(false);
}

void EdsRemindersBackend::setDone(const std::string& taskID, bool done, Saved saved) {
    m_impl->modify(
        taskID,
        [done](icalcomponent* task) {
            if (isCompleted(task) == done) return false;
            if (icalproperty* completed = icalcomponent_get_first_property(task, ICAL_COMPLETED_PROPERTY)) {
                icalcomponent_remove_property(task, completed);
                icalproperty_free(completed);
            }
            if (icalproperty* percent = icalcomponent_get_first_property(task, ICAL_PERCENTCOMPLETE_PROPERTY)) {
                icalcomponent_remove_property(task, percent);
                icalproperty_free(percent);
            }
            if (done) {
                icalcomponent_add_property(task, icalproperty_new_completed(utcNow()));
                icalcomponent_add_property(task, icalproperty_new_percentcomplete(100));
                icalcomponent_set_status(task, ICAL_STATUS_COMPLETED);
            } else {
                icalcomponent_set_status(task, ICAL_STATUS_NEEDSACTION);
            }
            return true;
        },
        std::move(saved));
}

}  // namespace nimbril
