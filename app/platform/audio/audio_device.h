#pragma once

#include <cstdint>
#include <string>

namespace nimbril {

// How a device is attached; it picks the device's symbol and keeps virtual devices off the
// output card.
enum class AudioTransport { BuiltIn, Bluetooth, Display, AirPlay, Usb, Virtual, Other };

// Where a property lives: the device's inputs, its outputs, or the device as a whole.
enum class AudioScope { Global, Input, Output };

// One audio device: `id` is the sound server's number for it (unique within its scope), `uid`
// its persistent name, `name` what a person reads (the uid when it has none).
struct AudioDevice {
    std::uint32_t id = 0;
    std::string uid;
    std::string name;
    AudioTransport transport = AudioTransport::Other;

    friend bool operator==(const AudioDevice&, const AudioDevice&) = default;
};

}  // namespace nimbril
