#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/platform/evolution/eds_source_data.h"

class QDBusServiceWatcher;

namespace nimbril {

// The data server's calendars or task lists over the session bus, kept connected: the source
// registry's objects are read through its object manager, each enabled source of the kind is
// opened in the calendar factory and given a view that reports its objects, and sources that
// come, go or change are followed. Every call is asynchronous; what the view reports is handed
// on as the data server's iCalendar texts just before a change of any kind is told, once per turn
// of the event loop. Without a registry on the bus there are simply no sources. When the registry,
// the calendar factory or a calendar's own process leaves the bus (ended, crashed, updated), its
// sources are read or opened again once it can answer, starting it again if the bus can.
//
// Main thread only.
class EdsBusSources final : public QObject {
    Q_OBJECT

public:
    enum class Kind { events, tasks };

    struct Entry {
        std::string uid;
        EdsSourceData data;
        std::string displayName;
        // Set once the factory opened the source: where its calendar object lives.
        QString service;
        QString path;
        bool opened = false;
        std::string ownAddress;  // the calendar's own person's address, lower case, no "mailto:"
    };

    // What a source's view reports: objects added or changed (iCalendar texts), or removed
    // ("uid" or "uid\nrid").
    struct Listener {
        std::function<void(const std::string& source, const QStringList& objects)> changedObjects;
        std::function<void(const std::string& source, const QStringList& ids)> removedObjects;
        // The source is gone or opened anew: forget what its view told.
        std::function<void(const std::string& source)> reset;
    };

    // `wantObjects`: the view reports the objects already there too, not only later changes.
    EdsBusSources(QDBusConnection bus, Kind kind, bool wantObjects, Listener listener, std::function<void()> changed);
    ~EdsBusSources() override;

    bool isSettled() const { return m_settled; }
    // The enabled sources of the kind by display name, opened or not.
    std::vector<const Entry*> entries() const;
    const Entry* entry(const std::string& uid) const;
    // The extension group the sources of the kind carry.
    const char* extensionName() const { return m_kind == Kind::events ? "Calendar" : "Task List"; }
    QDBusConnection& bus() { return m_bus; }

    // Tells the subscribers of a change, once for this turn of the event loop.
    void tellChanged() { scheduleChanged(); }
    // A call on the opened source's calendar object; false when it is not open.
    bool call(const std::string& uid, const QString& method, const QList<QVariant>& arguments,
              std::function<void(const QDBusMessage& reply)> done);

private slots:
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onSourceProperties(const QDBusMessage& message);
    void onObjectsAdded(const QDBusMessage& message);
    void onObjectsModified(const QDBusMessage& message);
    void onObjectsRemoved(const QDBusMessage& message);
    void onOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

private:
    struct Connection;
    // What a view reported, held until the change is told.
    struct Report {
        std::string source;
        QStringList objects;
        bool removed = false;
    };

    void readSources();
    void readManagedObjects(const QDBusMessage& reply);
    void forgetSources();
    void reopen(Connection& connection);
    void setSource(const QString& path, const std::string& uid, const QString& data);
    void resync();
    void open(Connection& connection);
    void opened(const std::string& uid, std::uint64_t generation, const QDBusMessage& reply);
    void calendarOpened(const std::string& uid, std::uint64_t generation, const QDBusMessage& reply);
    void viewMade(const std::string& uid, std::uint64_t generation, const QDBusMessage& reply);
    void close(Connection& connection);
    Connection* byViewPath(const QString& path);
    void asyncCall(const QDBusMessage& message, std::function<void(const QDBusMessage&)> done);
    void scheduleChanged();

    QDBusConnection m_bus;
    Kind m_kind;
    bool m_wantObjects;
    Listener m_listener;
    std::function<void()> m_changed;
    std::string m_locale;  // the one display names are read in
    bool m_settled = false;
    bool m_changePending = false;
    std::uint64_t m_generation = 0;
    // Every source of the registry by object path: its uid and data.
    std::map<QString, std::pair<std::string, EdsSourceData>> m_sources;
    std::map<std::string, std::unique_ptr<Connection>> m_connections;  // by source uid
    std::vector<Report> m_reports;
    QDBusServiceWatcher* m_watcher = nullptr;  // the registry, the factory and the calendars' processes
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
