#pragma once

#include "app/platform/bluetooth/bluetooth_devices.h"

namespace nimbril {

// A run without Bluetooth: there is nothing to ask for (access reads as allowed), no device is
// known and every connection is refused at once.
class NoBluetoothDevices final : public BluetoothDevices {
public:
    BluetoothAccess access() override { return BluetoothAccess::Allowed; }
    void askForAccess(std::function<void()>) override {}
    std::vector<BluetoothDevice> devices() override { return {}; }
    bool knows(const std::string&) override { return false; }
    bool openConnection(const std::string&, std::function<void(bool opened)>) override { return false; }
};

}  // namespace nimbril
