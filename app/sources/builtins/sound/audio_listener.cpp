#include "app/sources/builtins/sound/audio_listener.h"

namespace nimbril {

void AudioListener::listen(std::uint32_t object, AudioProperty property, AudioScope scope) {
    const AudioAddress address{object, property, scope};
    if (!m_hardware.has(address)) return;
    m_registrations.push_back(m_hardware.listen(address, [this] { m_changed(); }));
}

}  // namespace nimbril
