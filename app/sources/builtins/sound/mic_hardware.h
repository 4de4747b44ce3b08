#pragma once

#include <optional>

#include "app/platform/audio/audio_hardware.h"

namespace nimbril {

// What muting a microphone needs of a device, in one scope.
class MicHardware {
public:
    virtual ~MicHardware() = default;

    virtual std::optional<double> volume(const AudioDevice& device) = 0;
    virtual bool setVolume(const AudioDevice& device, double volume) = 0;
    virtual bool isMuted(const AudioDevice& device) = 0;
    virtual bool setMuted(const AudioDevice& device, bool muted) = 0;
    // The mute switch exists and can be set.
    virtual bool canMute(const AudioDevice& device) = 0;
    // The volume exists and can be set.
    virtual bool canSetVolume(const AudioDevice& device) = 0;
};

// The same operations on the sound hardware, in the scope it is made for.
class HardwareMic final : public MicHardware {
public:
    HardwareMic(AudioHardware& hardware, AudioScope scope) : m_hardware(hardware), m_scope(scope) {}

    std::optional<double> volume(const AudioDevice& device) override { return m_hardware.volume(device.id, m_scope); }
    bool setVolume(const AudioDevice& device, double volume) override {
        return m_hardware.setVolume(device.id, m_scope, volume);
    }
    bool isMuted(const AudioDevice& device) override { return m_hardware.isMuted(device.id, m_scope).value_or(false); }
    bool setMuted(const AudioDevice& device, bool muted) override {
        return m_hardware.setMuted(device.id, m_scope, muted);
    }
    bool canMute(const AudioDevice& device) override {
        return m_hardware.isSettable(device.id, AudioProperty::Mute, m_scope);
    }
    bool canSetVolume(const AudioDevice& device) override {
        return m_hardware.isSettable(device.id, AudioProperty::Volume, m_scope);
    }

private:
    AudioHardware& m_hardware;
    AudioScope m_scope;
};

}  // namespace nimbril
