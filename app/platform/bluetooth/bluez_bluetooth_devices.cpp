#include "app/platform/bluetooth/bluez_bluetooth_devices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QTimer>

#include <map>

namespace nimbril {
namespace {

const QString kService = QStringLiteral("org.bluez");
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kDevice = QStringLiteral("org.bluez.Device1");
// BlueZ answers its object list at once or is stuck; the card must not wait long for it.
constexpr int kListTimeout = 1000;
// Opening a connection may take a while: the headphones may need to wake up.
constexpr int kConnectTimeout = 30000;

struct ManagedObject {
    QString path;
    std::map<QString, QVariantMap> interfaces;
};

// ObjectManager.GetManagedObjects: a{oa{sa{sv}}}, read by hand so no type needs registering.
std::vector<ManagedObject> managedObjects(QDBusConnection& bus) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/"),
                                                       QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                       QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, kListTimeout);
    std::vector<ManagedObject> objects;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return objects;
    const QVariant first = reply.arguments().front();
    if (!first.canConvert<QDBusArgument>()) return objects;
    const QDBusArgument argument = first.value<QDBusArgument>();
    if (argument.currentSignature() != QStringLiteral("a{oa{sa{sv}}}")) return objects;
    argument.beginMap();
    while (!argument.atEnd()) {
        ManagedObject object;
        QDBusObjectPath path;
        argument.beginMapEntry();
        argument >> path;
        object.path = path.path();
        argument.beginMap();
        while (!argument.atEnd()) {
            QString name;
            QVariantMap properties;
            argument.beginMapEntry();
            argument >> name >> properties;
            argument.endMapEntry();
            object.interfaces.emplace(name, properties);
        }
        argument.endMap();
        argument.endMapEntry();
        objects.push_back(std::move(object));
    }
    argument.endMap();
    return objects;
}

const QVariantMap* interfaceOf(const ManagedObject& object, const QString& name) {
    const auto found = object.interfaces.find(name);
    return found == object.interfaces.end() ? nullptr : &found->second;
}

std::optional<QString> devicePath(QDBusConnection& bus, const std::string& address) {
    for (const ManagedObject& object : managedObjects(bus))
        if (const QVariantMap* device = interfaceOf(object, kDevice))
            if (device->value(QStringLiteral("Address")).toString().toStdString() == address) return object.path;
    return std::nullopt;
}

}  // namespace

BluezBluetoothDevices::BluezBluetoothDevices(QDBusConnection bus)
    : m_bus(std::move(bus)), m_receiver(std::make_unique<QObject>()) {}

BluezBluetoothDevices::~BluezBluetoothDevices() = default;

BluetoothAccess BluezBluetoothDevices::access() {
    bool anyAdapter = false;
    for (const ManagedObject& object : managedObjects(m_bus))
        if (const QVariantMap* adapter = interfaceOf(object, kAdapter)) {
            anyAdapter = true;
            if (adapter->value(QStringLiteral("Powered")).toBool()) return BluetoothAccess::Allowed;
        }
    return anyAdapter ? BluetoothAccess::Denied : BluetoothAccess::Allowed;
}

void BluezBluetoothDevices::askForAccess(std::function<void()> stateChanged) {
    QTimer::singleShot(0, m_receiver.get(), [stateChanged = std::move(stateChanged)] { stateChanged(); });
}

std::vector<BluetoothDevice> BluezBluetoothDevices::devices() {
    std::vector<BluetoothDevice> found;
    for (const ManagedObject& object : managedObjects(m_bus)) {
        const QVariantMap* device = interfaceOf(object, kDevice);
        if (!device) continue;
        BluetoothDevice entry;
        entry.address = device->value(QStringLiteral("Address")).toString().toStdString();
        const QString alias = device->value(QStringLiteral("Alias")).toString();
        if (!alias.isEmpty()) entry.name = alias.toStdString();
        entry.deviceClass = device->value(QStringLiteral("Class")).toUInt();
        entry.icon = device->value(QStringLiteral("Icon")).toString().toStdString();
        entry.paired = device->value(QStringLiteral("Paired")).toBool();
        entry.connected = device->value(QStringLiteral("Connected")).toBool();
        found.push_back(std::move(entry));
    }
    return found;
}

bool BluezBluetoothDevices::knows(const std::string& address) { return devicePath(m_bus, address).has_value(); }

bool BluezBluetoothDevices::openConnection(const std::string& address, std::function<void(bool)> finished) {
    const auto path = devicePath(m_bus, address);
    if (!path) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, *path, kDevice, QStringLiteral("Connect"));
    const QDBusPendingCall pending = m_bus.asyncCall(call, kConnectTimeout);
    auto* watcher = new QDBusPendingCallWatcher(pending, m_receiver.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_receiver.get(),
                     [finished = std::move(finished)](QDBusPendingCallWatcher* done) {
                         const bool opened = !done->isError();
                         done->deleteLater();
                         finished(opened);
                     });
    return true;
}

}  // namespace nimbril
