#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <libecal/libecal.h>

namespace nimbril {

// The desktop's calendars or task lists in Evolution Data Server, kept connected: the source
// registry is opened asynchronously, each enabled source of the kind gets a client and a view
// that reports changes, and sources that come, go, change or are switched on or off are
// followed. Every change is reported once per turn of the GLib main loop, which Qt runs on the
// main thread. Without a registry on the session bus there are simply no sources.
//
// Main thread only.
class EdsClientSet {
public:
    enum class Kind { events, tasks };

    struct Entry {
        ESource* source = nullptr;     // held by the set
        ECalClient* client = nullptr;  // null until connected
        std::string ownAddress;        // the calendar's own person's address, lower case, no "mailto:"
    };

    EdsClientSet(Kind kind, std::function<void()> changed);
    ~EdsClientSet();
    EdsClientSet(const EdsClientSet&) = delete;
    EdsClientSet& operator=(const EdsClientSet&) = delete;

    // The registry once it is open; null before, and for good when it could not be opened.
    ESourceRegistry* registry() const { return m_registry; }
    // True once the registry answered, open or not.
    bool isSettled() const { return m_settled; }
    // The enabled sources of the kind by display name, connected or not.
    std::vector<const Entry*> entries() const;
    // The entry of the source with this uid; null when there is none.
    const Entry* entry(const std::string& uid) const;
    // The extension name the sources of the kind carry.
    const char* extensionName() const;

private:
    struct Connection;

    static void onRegistry(GObject*, GAsyncResult* result, gpointer self);
    static void onSourcesChanged(ESourceRegistry*, ESource*, gpointer self);
    static void onConnected(GObject*, GAsyncResult* result, gpointer connection);
    static void onView(GObject* client, GAsyncResult* result, gpointer connection);
    static void onViewChange(ECalClientView*, gpointer, gpointer self);
    static gboolean onIdle(gpointer self);

    void resync();
    void scheduleChanged();

    Kind m_kind;
    std::function<void()> m_changed;
    GCancellable* m_cancellable;
    ESourceRegistry* m_registry = nullptr;
    bool m_settled = false;
    std::map<std::string, Connection*> m_connections;  // by source uid
    std::vector<gulong> m_registrySignals;
    guint m_idle = 0;
};

}  // namespace nimbril
