#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/platform/audio/audio_hardware.h"

namespace nimbril {

// Sound hardware in memory. Writes change the devices and, like a sound server, announce the
// change later: `deliver()` is that later moment, calling each handler whose address changed once.
class FakeAudioHardware final : public AudioHardware {
public:
    struct Device {
        AudioDevice device;
        std::optional<double> volume = 1.0;
        bool volumeSettable = true;
        std::optional<bool> muted = false;
        bool muteSettable = true;
        bool inUse = false;
    };

    std::vector<AudioDevice> devices(AudioScope scope) override;
    std::optional<AudioDevice> defaultDevice(AudioScope scope) override;
    bool makeDefaultOutput(std::uint32_t id) override;
    std::optional<double> volume(std::uint32_t id, AudioScope scope) override {
        const Device* entry = find(scope, id);
        return entry ? entry->volume : std::nullopt;
    }
    bool setVolume(std::uint32_t id, AudioScope scope, double volume) override {
        return write(&Device::volume, &Device::volumeSettable, {id, AudioProperty::Volume, scope},
                     std::clamp(volume, 0.0, 1.0));
    }
    std::optional<bool> isMuted(std::uint32_t id, AudioScope scope) override {
        const Device* entry = find(scope, id);
        return entry ? entry->muted : std::nullopt;
    }
    bool setMuted(std::uint32_t id, AudioScope scope, bool muted) override {
        return write(&Device::muted, &Device::muteSettable, {id, AudioProperty::Mute, scope}, muted);
    }
    bool isSettable(std::uint32_t id, AudioProperty property, AudioScope scope) override;
    bool isInUse(std::uint32_t id) override {
        const Device* entry = find(AudioScope::Input, id);
        return entry && entry->inUse;
    }
    bool has(const AudioAddress& address) override;
    Subscription listen(const AudioAddress& address, std::function<void()> changed) override;

    // --- Test controls.
    // Adds a device to a scope (Output or Input) and announces the new device list.
    Device& add(AudioScope scope, AudioDevice device);
    void remove(AudioScope scope, std::uint32_t id);
    Device* find(AudioScope scope, std::uint32_t id);
    // Makes a device the default of its scope, as another program would; none: no default.
    void setDefault(AudioScope scope, std::optional<std::uint32_t> id);
    // Records a change of that address, as the system would announce it.
    void announce(const AudioAddress& address);
    // Calls every handler of an announced address once; returns how many ran.
    int deliver();
    // How many handlers are registered now.
    std::size_t listenerCount() const { return m_listeners.size(); }

    bool defaultOutputFails = false;
    std::vector<std::uint32_t> madeDefault;  // every makeDefaultOutput call

private:
    // Sets a value the device has and may be set, and announces the change.
    template <typename T>
    bool write(std::optional<T> Device::*value, bool Device::*settable, const AudioAddress& address, T written) {
        Device* entry = find(address.scope, address.object);
        if (!entry || !(entry->*value) || !(entry->*settable)) return false;
        entry->*value = written;
        announce(address);
        return true;
    }

    std::vector<Device>& list(AudioScope scope) { return scope == AudioScope::Input ? m_inputs : m_outputs; }

    struct Listener {
        AudioAddress address;
        std::function<void()> changed;
    };

    std::vector<Device> m_outputs;
    std::vector<Device> m_inputs;
    std::optional<std::uint32_t> m_defaultOutput;
    std::optional<std::uint32_t> m_defaultInput;
    std::map<std::uint64_t, Listener> m_listeners;
    std::uint64_t m_nextListener = 0;
    std::vector<AudioAddress> m_announced;
};

}  // namespace nimbril
