#include "app/platform/evolution/eds_client_set.h"

#include <algorithm>
#include <set>

#include "app/base/ascii.h"
#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";
// How long a connection waits for an account that is still coming on line.
constexpr guint32 kWaitForConnected = 30;

bool wasCancelled(const GError* error) { return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

void logFailure(const std::string& what, GError* error) {
    logInfo(kCategory, what + ": " + (error && error->message ? error->message : "unknown error"));
}

std::string lowerAddress(const char* value) {
    std::string text = asciiLowercased(value ? value : "");
    if (text.rfind("mailto:", 0) == 0) text.erase(0, 7);
    return text;
}

}  // namespace

struct EdsClientSet::Connection {
    EdsClientSet* set = nullptr;
    Entry entry;
    GCancellable* cancellable = g_cancellable_new();
    ECalClientView* view = nullptr;
    std::vector<gulong> viewSignals;

    ~Connection() {
        g_cancellable_cancel(cancellable);
        if (view) {
            for (const gulong id : viewSignals) g_signal_handler_disconnect(view, id);
            GError* error = nullptr;
            e_cal_client_view_stop(view, &error);
            g_clear_error(&error);
            g_object_unref(view);
        }
        if (entry.client) g_object_unref(entry.client);
        g_object_unref(entry.source);
        g_object_unref(cancellable);
    }
};

EdsClientSet::EdsClientSet(Kind kind, std::function<void()> changed)
    : m_kind(kind), m_changed(std::move(changed)), m_cancellable(g_cancellable_new()) {
    e_source_registry_new(m_cancellable, &EdsClientSet::onRegistry, this);
}

EdsClientSet::~EdsClientSet() {
    g_cancellable_cancel(m_cancellable);
    if (m_idle) g_source_remove(m_idle);
    for (auto& [uid, connection] : m_connections) delete connection;
    if (m_registry) {
        for (const gulong id : m_registrySignals) g_signal_handler_disconnect(m_registry, id);
        g_object_unref(m_registry);
    }
    g_object_unref(m_cancellable);
}

const char* EdsClientSet::extensionName() const {
    return m_kind == Kind::events ? E_SOURCE_EXTENSION_CALENDAR : E_SOURCE_EXTENSION_TASK_LIST;
}

std::vector<const EdsClientSet::Entry*> EdsClientSet::entries() const {
    std::vector<const Entry*> list;
    for (const auto& [uid, connection] : m_connections) list.push_back(&connection->entry);
    std::stable_sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) {
        const gchar* x = e_source_get_display_name(a->source);
        const gchar* y = e_source_get_display_name(b->source);
        return g_strcmp0(x, y) < 0;
    });
    return list;
}

const EdsClientSet::Entry* EdsClientSet::entry(const std::string& uid) const {
    const auto found = m_connections.find(uid);
    return found == m_connections.end() ? nullptr : &found->second->entry;
}

void EdsClientSet::onRegistry(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_finish(result, &error);
    if (wasCancelled(error)) {
        g_clear_error(&error);
        return;
    }
    auto* self = static_cast<EdsClientSet*>(data);
    self->m_settled = true;
    if (!registry) {
        // No data server on this desktop: no sources, for good.
        logFailure("Evolution Data Server is not available", error);
        g_clear_error(&error);
        self->scheduleChanged();
        return;
    }
    self->m_registry = registry;
    for (const char* name : {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"})
        self->m_registrySignals.push_back(
            g_signal_connect(registry, name, G_CALLBACK(&EdsClientSet::onSourcesChanged), self));
    self->resync();
}

void EdsClientSet::onSourcesChanged(ESourceRegistry*, ESource*, gpointer data) {
    auto* self = static_cast<EdsClientSet*>(data);
    self->resync();
}

void EdsClientSet::resync() {
    GList* enabled = e_source_registry_list_enabled(m_registry, extensionName());
    std::set<std::string> present;
    for (GList* item = enabled; item; item = item->next) {
        auto* source = static_cast<ESource*>(item->data);
        const std::string uid = e_source_get_uid(source);
        present.insert(uid);
        if (m_connections.count(uid)) continue;
        auto* connection = new Connection;
        connection->set = this;
        connection->entry.source = static_cast<ESource*>(g_object_ref(source));
        m_connections.emplace(uid, connection);
        e_cal_client_connect(source,
                             m_kind == Kind::events ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS : E_CAL_CLIENT_SOURCE_TYPE_TASKS,
                             kWaitForConnected, connection->cancellable, &EdsClientSet::onConnected, connection);
    }
    g_list_free_full(enabled, g_object_unref);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        delete it->second;
        it = m_connections.erase(it);
    }
    // A renamed or recoloured source changes what is shown too.
    scheduleChanged();
}

void EdsClientSet::onConnected(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    EClient* client = e_cal_client_connect_finish(result, &error);
    if (wasCancelled(error)) {
        g_clear_error(&error);
        if (client) g_object_unref(client);
        return;
    }
    auto* connection = static_cast<Connection*>(data);
    if (!client) {
        logFailure(std::string("Could not open ") + e_source_get_display_name(connection->entry.source), error);
        g_clear_error(&error);
        return;
    }
    connection->entry.client = E_CAL_CLIENT(client);
    gchar* address = nullptr;
    if (e_client_get_backend_property_sync(client, E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS, &address, nullptr,
                                           nullptr) &&
        address)
        connection->entry.ownAddress = lowerAddress(address);
    g_free(address);
    e_cal_client_get_view(connection->entry.client, "#t", connection->cancellable, &EdsClientSet::onView, connection);
    connection->set->scheduleChanged();
}

void EdsClientSet::onView(GObject* client, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    ECalClientView* view = nullptr;
    const gboolean ok = e_cal_client_get_view_finish(E_CAL_CLIENT(client), result, &view, &error);
    if (wasCancelled(error)) {
        g_clear_error(&error);
        if (view) g_object_unref(view);
        return;
    }
    auto* connection = static_cast<Connection*>(data);
    if (!ok || !view) {
        logFailure("Could not follow changes", error);
        g_clear_error(&error);
        return;
    }
    connection->view = view;
    // Only changes are wanted: the objects already there are read when asked for.
    e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
    for (const char* name : {"objects-added", "objects-modified", "objects-removed"})
        connection->viewSignals.push_back(
            g_signal_connect(view, name, G_CALLBACK(&EdsClientSet::onViewChange), connection->set));
    e_cal_client_view_start(view, &error);
    if (error) logFailure("Could not follow changes", error);
    g_clear_error(&error);
}

void EdsClientSet::onViewChange(ECalClientView*, gpointer, gpointer data) {
    static_cast<EdsClientSet*>(data)->scheduleChanged();
}

void EdsClientSet::scheduleChanged() {
    if (m_idle) return;
    m_idle = g_idle_add(&EdsClientSet::onIdle, this);
}

gboolean EdsClientSet::onIdle(gpointer data) {
    auto* self = static_cast<EdsClientSet*>(data);
    self->m_idle = 0;
    if (self->m_changed) self->m_changed();
    return G_SOURCE_REMOVE;
}

}  // namespace nimbril
