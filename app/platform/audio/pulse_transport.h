#pragma once

#include <string>

#include "app/platform/audio/audio_device.h"

namespace nimbril {

// What the sound server tells of how a device is attached: its properties "device.bus",
// "device.form_factor", "device.class" and "factory.name", its active port and profile, and the
// module that made it.
struct PulseDeviceTraits {
    std::string name;
    std::string bus;
    std::string formFactor;
    std::string deviceClass;
    std::string factory;
    std::string activePort;
    std::string profile;
    std::string driver;
};

// The transport those traits describe: Bluetooth and USB by bus, a display by an HDMI or
// DisplayPort port or profile, AirPlay for RAOP, virtual for null, combine, loopback and virtual
// devices, built in on the PCI bus or with the internal form factor, else other.
AudioTransport pulseTransport(const PulseDeviceTraits& traits);

}  // namespace nimbril
