#pragma once

#include <memory>

#include <QDBusConnection>

#include "app/platform/bluetooth/bluetooth_devices.h"

class QObject;

namespace nimbril {

// Bluetooth through BlueZ on the system bus: the adapters and devices of its object manager, and
// Device1.Connect for a connection. Access needs no question here: a powered adapter allows it,
// adapters that are all off deny it (the person turns one on in the settings), and a computer
// without BlueZ or without an adapter is allowed with nothing paired.
class BluezBluetoothDevices final : public BluetoothDevices {
public:
    explicit BluezBluetoothDevices(QDBusConnection bus);
    ~BluezBluetoothDevices() override;
    BluezBluetoothDevices(const BluezBluetoothDevices&) = delete;
    BluezBluetoothDevices& operator=(const BluezBluetoothDevices&) = delete;

    BluetoothAccess access() override;
    // Answers on the next turn of the event loop.
    void askForAccess(std::function<void()> stateChanged) override;
    std::vector<BluetoothDevice> devices() override;
    bool knows(const std::string& address) override;
    bool openConnection(const std::string& address, std::function<void(bool opened)> finished) override;

private:
    QDBusConnection m_bus;
    // Answers are delivered through it; once it is gone a late one is dropped.
    std::unique_ptr<QObject> m_receiver;
};

}  // namespace nimbril
