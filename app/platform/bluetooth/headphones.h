#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/bluetooth/bluetooth_devices.h"

namespace nimbril {

// Paired headphones that are not connected: the address and the name a person reads.
struct PairedHeadphones {
    std::string address;
    std::string name;

    friend bool operator==(const PairedHeadphones&, const PairedHeadphones&) = default;
};

// The headphones the sound card can offer: access to Bluetooth and asking for it, the paired
// audio devices that are not connected, and connecting one with a completion. Handlers it hands
// to the system hold it weakly, so an answer after it is gone is dropped.
//
// Main thread only.
class Headphones {
public:
    explicit Headphones(BluetoothDevices& devices);

    BluetoothAccess access() const { return m_devices.access(); }
    // `answered` runs once, when access is no longer undecided; a handler still waiting from an
    // earlier call is dropped without running.
    void askForAccess(std::function<void()> answered);
    // Paired audio devices (the audio major class, or an "audio-" icon) that are not connected,
    // in the system's order; a nameless one is named by its address. Empty without access.
    std::vector<PairedHeadphones> disconnected() const;
    // `done` runs once, when the attempt ends, with whether the connection opened: at once with
    // false for an unknown address or a refused request. A newer attempt for the same address
    // replaces the completion of the older one, which then never runs.
    void connect(const std::string& address, std::function<void(bool opened)> done);

    // Whether a Bluetooth class of device is of the audio major class.
    static bool isAudioClass(std::uint32_t deviceClass);

private:
    struct Pending {
        std::function<void()> answered;
        std::map<std::string, std::function<void(bool)>> connecting;
    };

    BluetoothDevices& m_devices;
    std::shared_ptr<Pending> m_pending;
};

}  // namespace nimbril
