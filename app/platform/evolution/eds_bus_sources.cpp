#include "app/platform/evolution/eds_bus_sources.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QTimer>

#include "app/base/ascii.h"
#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";

const QString kSourcesService = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
const QString kSourcesPath = QStringLiteral("/org/gnome/evolution/dataserver/SourceManager");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kSourceInterface = QStringLiteral("org.gnome.evolution.dataserver.Source");
const QString kCalendarService = QStringLiteral("org.gnome.evolution.dataserver.Calendar8");
const QString kFactoryPath = QStringLiteral("/org/gnome/evolution/dataserver/CalendarFactory");
const QString kFactory = QStringLiteral("org.gnome.evolution.dataserver.CalendarFactory");
const QString kCalendar = QStringLiteral("org.gnome.evolution.dataserver.Calendar");
const QString kView = QStringLiteral("org.gnome.evolution.dataserver.CalendarView");

// Opening a source may start the factory's backend process and wait for an account coming on line.
constexpr int kOpenTimeout = 60 * 1000;
// How far a source's parents are followed; the registry never nests deeper.
constexpr int kDeepestParent = 16;
// The view's flag that has it report the objects already there.
constexpr uint kNotifyInitial = 1;
// A service that left the bus is asked again after this long: soon enough that a restart is not
// noticed, not so soon that one crashing at start is started again and again at once.
constexpr int kAgainAfterMilliseconds = 1000;

std::string lowerAddress(const QString& value) {
    std::string text = asciiLowercased(value.toStdString());
    if (text.rfind("mailto:", 0) == 0) text.erase(0, 7);
    return text;
}

// The locale the display names are read in, as GLib finds the language of its messages.
std::string messagesLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        // LANGUAGE lists languages by preference: the first is asked for.
        if (std::string_view(name) == "LANGUAGE") text = text.substr(0, text.find(':'));
        return text;
    }
    return "C";
}

// The source interface's UID and Data among an object's interfaces (a{sa{sv}}); false without it.
bool readSource(const QDBusArgument& interfaces, std::string& uid, QString& data) {
    bool found = false;
    interfaces.beginMap();
    while (!interfaces.atEnd()) {
        QString name;
        QVariantMap properties;
        interfaces.beginMapEntry();
        interfaces >> name >> properties;
        interfaces.endMapEntry();
        if (name != kSourceInterface) continue;
        uid = properties.value(QStringLiteral("UID")).toString().toStdString();
        data = properties.value(QStringLiteral("Data")).toString();
        found = !uid.empty();
    }
    interfaces.endMap();
    return found;
}

}  // namespace

struct EdsBusSources::Connection {
    Entry entry;
    std::uint64_t generation = 0;
    QString viewPath;
};

EdsBusSources::EdsBusSources(QDBusConnection bus, Kind kind, bool wantObjects, Listener listener,
                             std::function<void()> changed)
    : m_bus(std::move(bus)),
      m_kind(kind),
      m_wantObjects(wantObjects),
      m_listener(std::move(listener)),
      m_changed(std::move(changed)),
      m_locale(messagesLocale()) {
    if (!m_bus.isConnected()) {
        m_settled = true;
        scheduleChanged();
        return;
    }
    m_bus.connect(kSourcesService, kSourcesPath, kObjectManager, QStringLiteral("InterfacesAdded"), this,
                  SLOT(onInterfacesAdded(QDBusMessage)));
    m_bus.connect(kSourcesService, kSourcesPath, kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                  SLOT(onInterfacesRemoved(QDBusMessage)));
    m_watcher = new QDBusServiceWatcher(kSourcesService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    m_watcher->addWatchedService(kCalendarService);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &EdsBusSources::onOwnerChanged);
    readSources();
}

EdsBusSources::~EdsBusSources() {
    for (auto& [uid, connection] : m_connections) close(*connection);
}

void EdsBusSources::asyncCall(const QDBusMessage& message, std::function<void(const QDBusMessage&)> done) {
    // The watcher is this object's child: a reply after this is gone is never delivered.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kOpenTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                done(finished->reply());
            });
}

bool EdsBusSources::call(const std::string& uid, const QString& method, const QList<QVariant>& arguments,
                         std::function<void(const QDBusMessage& reply)> done) {
    const Entry* found = entry(uid);
    if (!found || !found->opened) return false;
    QDBusMessage message = QDBusMessage::createMethodCall(found->service, found->path, kCalendar, method);
    message.setArguments(arguments);
    asyncCall(message, std::move(done));
    return true;
}

std::vector<const EdsBusSources::Entry*> EdsBusSources::entries() const {
    std::vector<const Entry*> list;
    for (const auto& [uid, connection] : m_connections) list.push_back(&connection->entry);
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry* a, const Entry* b) { return a->displayName < b->displayName; });
    return list;
}

const EdsBusSources::Entry* EdsBusSources::entry(const std::string& uid) const {
    const auto found = m_connections.find(uid);
    return found == m_connections.end() ? nullptr : &found->second->entry;
}

void EdsBusSources::readSources() {
    asyncCall(QDBusMessage::createMethodCall(kSourcesService, kSourcesPath, kObjectManager,
                                             QStringLiteral("GetManagedObjects")),
              [this](const QDBusMessage& reply) { readManagedObjects(reply); });
}

void EdsBusSources::readManagedObjects(const QDBusMessage& reply) {
    m_settled = true;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        // No data server on this desktop (or no more): no sources, until the registry appears.
        logInfo(kCategory, "Evolution Data Server is not available: " + reply.errorMessage().toStdString());
        forgetSources();
        resync();
        return;
    }
    // The whole list: what an earlier registry had and this one has not is gone.
    forgetSources();
    const auto objects = reply.arguments().constFirst().value<QDBusArgument>();
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        objects >> path;
        std::string uid;
        QString data;
        if (readSource(objects, uid, data)) setSource(path.path(), uid, data);
        objects.endMapEntry();
    }
    objects.endMap();
    resync();
}

void EdsBusSources::forgetSources() {
    for (const auto& [path, source] : m_sources)
        m_bus.disconnect(kSourcesService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(onSourceProperties(QDBusMessage)));
    m_sources.clear();
}

void EdsBusSources::onOwnerChanged(const QString& service, const QString&, const QString& newOwner) {
    if (service == kSourcesService) {
        // A registry that left is asked again (the bus starts it anew where it can); one that came
        // back by itself is read at once. Open calendars stay open: they live in the factory.
        QTimer::singleShot(newOwner.isEmpty() ? kAgainAfterMilliseconds : 0, this, [this] { readSources(); });
        return;
    }
    if (service == kCalendarService && !newOwner.isEmpty()) {
        // The factory is back: open what it could not open while it was gone.
        for (auto& [uid, connection] : m_connections)
            if (!connection->entry.opened) reopen(*connection);
        return;
    }
    if (!newOwner.isEmpty()) return;
    // The factory or a calendar's own process left: its calendars and views went with it.
    for (auto& [uid, connection] : m_connections)
        if (service == kCalendarService || connection->entry.service == service) reopen(*connection);
}

void EdsBusSources::reopen(Connection& connection) {
    close(connection);
    const std::string uid = connection.entry.uid;
    std::erase_if(m_reports, [&](const Report& report) { return report.source == uid; });
    if (m_listener.reset) m_listener.reset(uid);
    if (!connection.entry.service.isEmpty() && connection.entry.service != kCalendarService)
        m_watcher->removeWatchedService(connection.entry.service);
    connection.entry.service.clear();
    connection.entry.path.clear();
    connection.entry.opened = false;
    connection.viewPath.clear();
    // Marked as opening now, so a later change of the factory does not open it twice.
    connection.generation = ++m_generation;
    QTimer::singleShot(kAgainAfterMilliseconds, this, [this, uid, generation = connection.generation] {
        const auto found = m_connections.find(uid);
        if (found != m_connections.end() && found->second->generation == generation) open(*found->second);
    });
    scheduleChanged();
}

void EdsBusSources::setSource(const QString& path, const std::string& uid, const QString& data) {
    if (!m_sources.count(path))
        m_bus.connect(kSourcesService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(onSourceProperties(QDBusMessage)));
    m_sources[path] = {uid, EdsSourceData(data.toStdString(), m_locale)};
}

void EdsBusSources::onInterfacesAdded(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (!m_settled || arguments.size() < 2) return;
    const QString path = arguments.at(0).value<QDBusObjectPath>().path();
    std::string uid;
    QString data;
    if (!readSource(arguments.at(1).value<QDBusArgument>(), uid, data)) return;
    setSource(path, uid, data);
    resync();
}

void EdsBusSources::onInterfacesRemoved(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.isEmpty()) return;
    const QString path = arguments.at(0).value<QDBusObjectPath>().path();
    if (!m_sources.erase(path)) return;
    m_bus.disconnect(kSourcesService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(onSourceProperties(QDBusMessage)));
    resync();
}

void EdsBusSources::onSourceProperties(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    const auto found = m_sources.find(message.path());
    if (found == m_sources.end() || arguments.size() < 2 || arguments.at(0).toString() != kSourceInterface) return;
    QVariantMap changed;
    arguments.at(1).value<QDBusArgument>() >> changed;
    const auto data = changed.constFind(QStringLiteral("Data"));
    if (data == changed.constEnd()) return;
    found->second.second = EdsSourceData(data->toString().toStdString(), m_locale);
    resync();
}

void EdsBusSources::resync() {
    std::map<std::string, const EdsSourceData*> byUid;
    for (const auto& [path, source] : m_sources) byUid[source.first] = &source.second;
    // A source counts when it and every parent it names are enabled.
    const auto enabled = [&byUid](const EdsSourceData* data) {
        for (int depth = 0; data; ++depth) {
            if (depth > kDeepestParent || !data->enabled()) return false;
            const std::string parent = data->parent();
            if (parent.empty()) return true;
            const auto found = byUid.find(parent);
            data = found == byUid.end() ? nullptr : found->second;
        }
        return true;
    };
    std::set<std::string> present;
    for (const auto& [uid, data] : byUid) {
        if (!data->hasGroup(extensionName()) || !enabled(data)) continue;
        present.insert(uid);
        auto& connection = m_connections[uid];
        const bool fresh = !connection;
        if (fresh) connection = std::make_unique<Connection>();
        connection->entry.uid = uid;
        connection->entry.data = *data;
        connection->entry.displayName = data->displayName();
        if (fresh) open(*connection);
    }
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        close(*it->second);
        const QString& service = it->second->entry.service;
        if (!service.isEmpty() && service != kCalendarService) m_watcher->removeWatchedService(service);
        std::erase_if(m_reports, [&](const Report& report) { return report.source == it->first; });
        if (m_listener.reset) m_listener.reset(it->first);
        it = m_connections.erase(it);
    }
    // A renamed or recoloured source changes what is shown too.
    scheduleChanged();
}

void EdsBusSources::open(Connection& connection) {
    connection.generation = ++m_generation;
    QDBusMessage message = QDBusMessage::createMethodCall(
        kCalendarService, kFactoryPath, kFactory,
        m_kind == Kind::events ? QStringLiteral("OpenCalendar") : QStringLiteral("OpenTaskList"));
    message << QString::fromStdString(connection.entry.uid);
    asyncCall(message, [this, uid = connection.entry.uid, generation = connection.generation](
                           const QDBusMessage& reply) { opened(uid, generation, reply); });
}

void EdsBusSources::opened(const std::string& uid, std::uint64_t generation, const QDBusMessage& reply) {
    const auto found = m_connections.find(uid);
    if (found == m_connections.end() || found->second->generation != generation) return;
    Entry& entry = found->second->entry;
    const auto arguments = reply.arguments();
    if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() < 2) {
        logInfo(kCategory, "Could not open " + entry.displayName + ": " + reply.errorMessage().toStdString());
        return;
    }
    entry.path = arguments.at(0).toString();
    entry.service = arguments.at(1).toString();
    // The calendar lives in a process of its own: if it goes, the source is opened again.
    if (entry.service != kCalendarService && !m_watcher->watchedServices().contains(entry.service))
        m_watcher->addWatchedService(entry.service);
    asyncCall(QDBusMessage::createMethodCall(entry.service, entry.path, kCalendar, QStringLiteral("Open")),
              [this, uid, generation](const QDBusMessage& reply) { calendarOpened(uid, generation, reply); });
}

void EdsBusSources::calendarOpened(const std::string& uid, std::uint64_t generation, const QDBusMessage& reply) {
    const auto found = m_connections.find(uid);
    if (found == m_connections.end() || found->second->generation != generation) return;
    Entry& entry = found->second->entry;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        logInfo(kCategory, "Could not open " + entry.displayName + ": " + reply.errorMessage().toStdString());
        return;
    }
    // The calendar's properties come as name and value in turn.
    const QStringList properties = reply.arguments().constFirst().toStringList();
    for (qsizetype i = 0; i + 1 < properties.size(); i += 2)
        if (properties.at(i) == QLatin1String("cal-email-address"))
            entry.ownAddress = lowerAddress(properties.at(i + 1));
    entry.opened = true;
    QDBusMessage view = QDBusMessage::createMethodCall(entry.service, entry.path, kCalendar, QStringLiteral("GetView"));
    view << QStringLiteral("#t");
    asyncCall(view, [this, uid, generation](const QDBusMessage& reply) { viewMade(uid, generation, reply); });
    scheduleChanged();
}

void EdsBusSources::viewMade(const std::string& uid, std::uint64_t generation, const QDBusMessage& reply) {
    const auto found = m_connections.find(uid);
    if (found == m_connections.end() || found->second->generation != generation) return;
    Connection& connection = *found->second;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        logInfo(kCategory, "Could not follow changes: " + reply.errorMessage().toStdString());
        return;
    }
    connection.viewPath = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    const QString& service = connection.entry.service;
    for (const auto& [name, slot] : {std::pair{"ObjectsAdded", SLOT(onObjectsAdded(QDBusMessage))},
                                     std::pair{"ObjectsModified", SLOT(onObjectsModified(QDBusMessage))},
                                     std::pair{"ObjectsRemoved", SLOT(onObjectsRemoved(QDBusMessage))}})
        m_bus.connect(service, connection.viewPath, kView, QLatin1String(name), this, slot);
    QDBusMessage flags =
        QDBusMessage::createMethodCall(service, connection.viewPath, kView, QStringLiteral("SetFlags"));
    flags << (m_wantObjects ? kNotifyInitial : 0u);
    m_bus.asyncCall(flags);
    // Calls on one connection arrive in order: the flags are set before the view starts.
    asyncCall(QDBusMessage::createMethodCall(service, connection.viewPath, kView, QStringLiteral("Start")),
              [](const QDBusMessage& reply) {
                  if (reply.type() == QDBusMessage::ErrorMessage)
                      logInfo(kCategory, "Could not follow changes: " + reply.errorMessage().toStdString());
              });
}

void EdsBusSources::close(Connection& connection) {
    const QString& service = connection.entry.service;
    if (!connection.viewPath.isEmpty()) {
        for (const auto& [name, slot] : {std::pair{"ObjectsAdded", SLOT(onObjectsAdded(QDBusMessage))},
                                         std::pair{"ObjectsModified", SLOT(onObjectsModified(QDBusMessage))},
                                         std::pair{"ObjectsRemoved", SLOT(onObjectsRemoved(QDBusMessage))}})
            m_bus.disconnect(service, connection.viewPath, kView, QLatin1String(name), this, slot);
        for (const char* method : {"Stop", "Dispose"})
            m_bus.send(QDBusMessage::createMethodCall(service, connection.viewPath, kView, QLatin1String(method)));
    }
    if (connection.entry.opened)
        m_bus.send(QDBusMessage::createMethodCall(service, connection.entry.path, kCalendar, QStringLiteral("Close")));
    connection.generation = 0;
}

EdsBusSources::Connection* EdsBusSources::byViewPath(const QString& path) {
    for (auto& [uid, connection] : m_connections)
        if (connection->viewPath == path) return connection.get();
    return nullptr;
}

void EdsBusSources::onObjectsAdded(const QDBusMessage& message) { onObjectsModified(message); }

void EdsBusSources::onObjectsModified(const QDBusMessage& message) {
    Connection* connection = byViewPath(message.path());
    if (!connection || message.arguments().isEmpty()) return;
    m_reports.push_back({connection->entry.uid, message.arguments().constFirst().toStringList(), false});
    scheduleChanged();
}

void EdsBusSources::onObjectsRemoved(const QDBusMessage& message) {
    Connection* connection = byViewPath(message.path());
    if (!connection || message.arguments().isEmpty()) return;
    m_reports.push_back({connection->entry.uid, message.arguments().constFirst().toStringList(), true});
    scheduleChanged();
}

void EdsBusSources::scheduleChanged() {
    if (m_changePending) return;
    m_changePending = true;
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        // What the views reported is handed on only now, with the change told for it: whoever
        // reads after a change reads what changed, and nothing before it is told.
        std::vector<Report> reports;
        reports.swap(m_reports);
        for (const Report& report : reports) {
            if (!m_connections.count(report.source)) continue;
            const auto& hand = report.removed ? m_listener.removedObjects : m_listener.changedObjects;
            if (hand) hand(report.source, report.objects);
        }
        if (m_changed) m_changed();
    });
}

}  // namespace nimbril
