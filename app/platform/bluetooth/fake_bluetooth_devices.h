#pragma once

#include <map>
#include <utility>
#include <vector>

#include "app/platform/bluetooth/bluetooth_devices.h"

namespace nimbril {

// Bluetooth in memory: the person's answer, the devices and the pending connection requests are
// the test's to set and to finish.
class FakeBluetoothDevices final : public BluetoothDevices {
public:
    BluetoothAccess access() override { return state; }
    void askForAccess(std::function<void()> stateChanged) override {
        ++questions;
        waiting.push_back(std::move(stateChanged));
    }
    std::vector<BluetoothDevice> devices() override {
        return state == BluetoothAccess::Allowed ? known : std::vector<BluetoothDevice>{};
    }
    bool knows(const std::string& address) override {
        for (const BluetoothDevice& device : known)
            if (device.address == address) return true;
        return false;
    }
    bool openConnection(const std::string& address, std::function<void(bool)> finished) override {
        requested.push_back(address);
        if (refuses) return false;
        pending.emplace_back(address, std::move(finished));
        return true;
    }

    // The person answers (or the state changes): every waiting handler hears of it.
    void answer(BluetoothAccess now) {
        state = now;
        for (auto& handler : std::exchange(waiting, {})) handler();
    }
    // The oldest pending request for that address ends.
    bool finish(const std::string& address, bool opened) {
        for (auto at = pending.begin(); at != pending.end(); ++at)
            if (at->first == address) {
                auto finished = std::move(at->second);
                pending.erase(at);
                finished(opened);
                return true;
            }
        return false;
    }

    BluetoothAccess state = BluetoothAccess::NotAsked;
    std::vector<BluetoothDevice> known;
    bool refuses = false;
    int questions = 0;
    std::vector<std::function<void()>> waiting;
    std::vector<std::string> requested;
    std::vector<std::pair<std::string, std::function<void(bool)>>> pending;
};

}  // namespace nimbril
