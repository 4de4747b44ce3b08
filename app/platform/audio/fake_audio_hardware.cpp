#include "app/platform/audio/fake_audio_hardware.h"

#include <algorithm>

namespace nimbril {

std::vector<AudioDevice> FakeAudioHardware::devices(AudioScope scope) {
    std::vector<AudioDevice> found;
    for (const Device& entry : list(scope)) found.push_back(entry.device);
    return found;
}

std::optional<AudioDevice> FakeAudioHardware::defaultDevice(AudioScope scope) {
    const auto id = scope == AudioScope::Input ? m_defaultInput : m_defaultOutput;
    if (!id) return std::nullopt;
    const Device* entry = find(scope, *id);
    if (!entry) return std::nullopt;
    return entry->device;
}

bool FakeAudioHardware::makeDefaultOutput(std::uint32_t id) {
    madeDefault.push_back(id);
    if (defaultOutputFails || !find(AudioScope::Output, id)) return false;
    setDefault(AudioScope::Output, id);
    return true;
}

bool FakeAudioHardware::isSettable(std::uint32_t id, AudioProperty property, AudioScope scope) {
    const Device* entry = find(scope, id);
    if (!entry) return false;
    if (property == AudioProperty::Volume) return entry->volume && entry->volumeSettable;
    if (property == AudioProperty::Mute) return entry->muted && entry->muteSettable;
    return false;
}

bool FakeAudioHardware::has(const AudioAddress& address) {
    if (address.object == kSystemObject)
        return address.property == AudioProperty::Devices || address.property == AudioProperty::DefaultOutput ||
               address.property == AudioProperty::DefaultInput;
    if (address.property == AudioProperty::InUse) return find(AudioScope::Input, address.object) != nullptr;
    const Device* entry = find(address.scope, address.object);
    if (!entry) return false;
    if (address.property == AudioProperty::Volume) return entry->volume.has_value();
    if (address.property == AudioProperty::Mute) return entry->muted.has_value();
    return false;
}

Subscription FakeAudioHardware::listen(const AudioAddress& address, std::function<void()> changed) {
    if (!has(address)) return {};
    const std::uint64_t id = m_nextListener++;
    m_listeners.emplace(id, Listener{address, std::move(changed)});
    return Subscription([this, id] { m_listeners.erase(id); });
}

FakeAudioHardware::Device& FakeAudioHardware::add(AudioScope scope, AudioDevice device) {
    list(scope).push_back(Device{std::move(device)});
    announce({kSystemObject, AudioProperty::Devices, AudioScope::Global});
    return list(scope).back();
}

void FakeAudioHardware::remove(AudioScope scope, std::uint32_t id) {
    std::erase_if(list(scope), [id](const Device& entry) { return entry.device.id == id; });
    announce({kSystemObject, AudioProperty::Devices, AudioScope::Global});
}

FakeAudioHardware::Device* FakeAudioHardware::find(AudioScope scope, std::uint32_t id) {
    for (Device& entry : list(scope))
        if (entry.device.id == id) return &entry;
    return nullptr;
}

void FakeAudioHardware::setDefault(AudioScope scope, std::optional<std::uint32_t> id) {
    (scope == AudioScope::Input ? m_defaultInput : m_defaultOutput) = id;
    announce({kSystemObject, scope == AudioScope::Input ? AudioProperty::DefaultInput : AudioProperty::DefaultOutput,
              AudioScope::Global});
}

void FakeAudioHardware::announce(const AudioAddress& address) {
    if (std::find(m_announced.begin(), m_announced.end(), address) == m_announced.end()) m_announced.push_back(address);
}

int FakeAudioHardware::deliver() {
    const std::vector<AudioAddress> announced = std::exchange(m_announced, {});
    std::vector<std::uint64_t> due;
    for (const auto& [id, listener] : m_listeners)
        if (std::find(announced.begin(), announced.end(), listener.address) != announced.end()) due.push_back(id);
    int ran = 0;
    for (const std::uint64_t id : due) {
        const auto found = m_listeners.find(id);
        if (found == m_listeners.end()) continue;
        const auto changed = found->second.changed;
        changed();
        ++ran;
    }
    return ran;
}

}  // namespace nimbril
