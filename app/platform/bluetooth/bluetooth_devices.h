#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// Whether the application may use Bluetooth: not asked yet, allowed, or denied (Bluetooth is off).
enum class BluetoothAccess { NotAsked, Allowed, Denied };

// One device the Bluetooth stack knows: its address as the system writes it, its name when it has
// one, its class of device and icon name, and whether it is paired and connected now.
struct BluetoothDevice {
    std::string address;
    std::optional<std::string> name;
    std::uint32_t deviceClass = 0;
    std::string icon;
    bool paired = false;
    bool connected = false;

    friend bool operator==(const BluetoothDevice&, const BluetoothDevice&) = default;
};

// The system's Bluetooth: its access state, the devices it knows and connection requests.
// Main thread only; every answer arrives on the main thread, never during the call that asked.
class BluetoothDevices {
public:
    virtual ~BluetoothDevices() = default;

    virtual BluetoothAccess access() = 0;
    // Raises the system's question where there is one; `stateChanged` runs each time the access
    // state may have changed.
    virtual void askForAccess(std::function<void()> stateChanged) = 0;
    // Every device the system knows, in its order; empty without access.
    virtual std::vector<BluetoothDevice> devices() = 0;
    virtual bool knows(const std::string& address) = 0;
    // Asks to open a connection; false when the request was refused at once (`finished` then never
    // runs), else `finished` runs once with whether the connection opened.
    virtual bool openConnection(const std::string& address, std::function<void(bool opened)> finished) = 0;
};

}  // namespace nimbril
