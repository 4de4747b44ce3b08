#pragma once

#include <optional>
#include <vector>

#include "app/sources/builtins/sound/mic_hardware.h"
#include "app/sources/builtins/sound/mic_mute_state.h"

namespace nimbril {

// Silences microphones for every program: by the mute switch where there is one, else by turning
// the input volume to zero and later back to where it was. The state says what to undo.
class MicMute {
public:
    // The level a microphone that was already silent gets back, so unmuting leaves it audible.
    static constexpr double kAudibleLevel = 0.75;
    static constexpr double kSilentLevel = 0.001;

    explicit MicMute(MicHardware& hardware) : m_hardware(hardware) {}

    // False (the state unchanged) when the device can be silenced neither way.
    bool mute(const AudioDevice& device, MicMuteState& state);
    // Restores every device of `devices` that the state names, makes a `current` microphone that
    // the state does not name audible, then forgets the state (unplugged devices included).
    void unmute(const std::optional<AudioDevice>& current, const std::vector<AudioDevice>& devices,
                MicMuteState& state);
    bool isSilent(const AudioDevice& device);
    bool canSilence(const AudioDevice& device);

private:
    MicHardware& m_hardware;
};

}  // namespace nimbril
