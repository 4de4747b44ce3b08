#include "app/sources/builtins/sound/sound_device_names.h"

#include "app/base/ascii.h"

namespace nimbril::SoundDeviceNames {
namespace {

constexpr std::string_view kTypographicApostrophe = "\u2019";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string withoutOwner(std::string_view name) {
    // At least one character comes before the apostrophe, and the owner's part is one line.
    for (std::size_t at = 1; at < name.size() && name[at - 1] != '\n'; ++at) {
        std::size_t after = 0;
        if (name[at] == '\'')
            after = at + 1;
        else if (name.substr(at, kTypographicApostrophe.size()) == kTypographicApostrophe)
            after = at + kTypographicApostrophe.size();
        else
            continue;
        if (name.substr(after, 2) == "s ") return std::string(name.substr(after + 2));
    }
    return std::string(name);
}

std::string shortName(const AudioDevice& device) {
    std::string name = withoutOwner(device.name);
    if (device.transport == AudioTransport::BuiltIn && name.starts_with("Mac")) {
        const auto space = name.rfind(' ');
        if (space != std::string::npos) name.erase(0, space + 1);
    }
    return name;
}

std::string micName(const AudioDevice& device) {
    std::string name = withoutOwner(device.name);
    constexpr std::string_view kSuffix = " Microphone";
    if (name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
    return name;
}

std::string icon(const AudioDevice& device) {
    const std::string name = asciiLowercased(device.name);
    switch (device.transport) {
        case AudioTransport::BuiltIn:
            if (contains(name, "headphone")) return "headphones";
            if (contains(name, "microphone")) return "mic.fill";
            if (contains(name, "macbook")) return "laptopcomputer";
            return "speaker.wave.2.fill";
        case AudioTransport::Bluetooth:
            if (contains(name, "airpods max")) return "airpodsmax";
            if (contains(name, "airpods pro")) return "airpodspro";
            if (contains(name, "airpods")) return "airpods";
            if (contains(name, "beats")) return "beats.headphones";
            if (contains(name, "homepod")) return "homepod.fill";
            return "headphones";
        case AudioTransport::Display:
            return "display";
        case AudioTransport::AirPlay:
            return "airplayaudio";
        case AudioTransport::Virtual:
            return "waveform";
        case AudioTransport::Usb:
        case AudioTransport::Other:
            return "hifispeaker.fill";
    }
    return "hifispeaker.fill";
}

}  // namespace nimbril::SoundDeviceNames
