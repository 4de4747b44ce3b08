#pragma once

#include "app/platform/audio/audio_hardware.h"

namespace nimbril {

// A run without sound hardware: not available, no device, nothing to read, set or listen to.
class NoAudioHardware final : public AudioHardware {
public:
    bool isAvailable() const override { return false; }
    std::vector<AudioDevice> devices(AudioScope) override { return {}; }
    std::optional<AudioDevice> defaultDevice(AudioScope) override { return std::nullopt; }
    bool makeDefaultOutput(std::uint32_t) override { return false; }
    std::optional<double> volume(std::uint32_t, AudioScope) override { return std::nullopt; }
    bool setVolume(std::uint32_t, AudioScope, double) override { return false; }
    std::optional<bool> isMuted(std::uint32_t, AudioScope) override { return std::nullopt; }
    bool setMuted(std::uint32_t, AudioScope, bool) override { return false; }
    bool isSettable(std::uint32_t, AudioProperty, AudioScope) override { return false; }
    bool isInUse(std::uint32_t) override { return false; }
    bool has(const AudioAddress&) override { return false; }
    Subscription listen(const AudioAddress&, std::function<void()>) override { return {}; }
};

}  // namespace nimbril
