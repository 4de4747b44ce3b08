#include "app/sources/builtins/sound/mic_mute.h"

#include <algorithm>

namespace nimbril {

bool MicMute::mute(const AudioDevice& device, MicMuteState& state) {
    if (m_hardware.canMute(device) && m_hardware.setMuted(device, true)) {
        state.muted = true;
        state.switched.insert(device.uid);
        return true;
    }
    const double before = m_hardware.volume(device).value_or(1.0);
    if (m_hardware.canSetVolume(device) && m_hardware.setVolume(device, 0)) {
        state.muted = true;
        // A second mute finds the volume at zero; the level to restore stays the first one.
        state.turnedDown.try_emplace(device.uid, before <= kSilentLevel ? kAudibleLevel : before);
        return true;
    }
    return false;
}

void MicMute::unmute(const std::optional<AudioDevice>& current, const std::vector<AudioDevice>& devices,
                     MicMuteState& state) {
    for (const AudioDevice& device : devices) {
        if (state.switched.contains(device.uid)) m_hardware.setMuted(device, false);
        const auto level = state.turnedDown.find(device.uid);
        if (level != state.turnedDown.end() && m_hardware.canSetVolume(device))
            m_hardware.setVolume(device, std::clamp(level->second, 0.0, 1.0));
    }
    if (current && !state.switched.contains(current->uid) && !state.turnedDown.contains(current->uid)) {
        if (m_hardware.isMuted(*current)) m_hardware.setMuted(*current, false);
        const auto volume = m_hardware.volume(*current);
        if (volume && *volume <= kSilentLevel) m_hardware.setVolume(*current, kAudibleLevel);
    }
    state = MicMuteState{};
}

bool MicMute::isSilent(const AudioDevice& device) {
    if (m_hardware.isMuted(device)) return true;
    const auto volume = m_hardware.volume(device);
    return volume && *volume <= kSilentLevel;
}

bool MicMute::canSilence(const AudioDevice& device) {
    return m_hardware.canMute(device) || m_hardware.canSetVolume(device);
}

}  // namespace nimbril
