#pragma once

#include <functional>
#include <vector>

#include "app/platform/audio/audio_hardware.h"

namespace nimbril {

// A set of watched properties that all call one handler; only properties the object has are
// registered. The registrations last until removeAll() or the listener's end.
class AudioListener {
public:
    AudioListener(AudioHardware& hardware, std::function<void()> changed)
        : m_hardware(hardware), m_changed(std::move(changed)) {}

    void listen(std::uint32_t object, AudioProperty property, AudioScope scope);
    void removeAll() { m_registrations.clear(); }
    std::size_t count() const { return m_registrations.size(); }

private:
    AudioHardware& m_hardware;
    std::function<void()> m_changed;
    std::vector<Subscription> m_registrations;
};

}  // namespace nimbril
