#include "app/platform/audio/pulse_transport.h"

#include <string_view>

#include "app/base/ascii.h"

namespace nimbril {
namespace {

bool mentions(std::string_view text, std::string_view word) {
    return asciiLowercased(text).find(word) != std::string::npos;
}

bool mentionsAny(std::string_view text, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words)
        if (mentions(text, word)) return true;
    return false;
}

}  // namespace

AudioTransport pulseTransport(const PulseDeviceTraits& traits) {
    if (traits.bus == "bluetooth") return AudioTransport::Bluetooth;
    if (traits.bus == "usb") return AudioTransport::Usb;
    if (mentionsAny(traits.activePort, {"hdmi", "displayport"}) || mentionsAny(traits.profile, {"hdmi", "displayport"}))
        return AudioTransport::Display;
    if (mentions(traits.driver, "raop") || mentions(traits.name, "raop")) return AudioTransport::AirPlay;
    const std::initializer_list<std::string_view> isVirtual = {"null", "combine", "loopback", "virtual"};
    if (mentionsAny(traits.driver, isVirtual) || mentionsAny(traits.factory, isVirtual) ||
        traits.deviceClass == "abstract" || traits.deviceClass == "filter")
        return AudioTransport::Virtual;
    if (traits.bus == "pci" || traits.formFactor == "internal") return AudioTransport::BuiltIn;
    return AudioTransport::Other;
}

}  // namespace nimbril
