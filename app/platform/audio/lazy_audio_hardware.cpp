#include "app/platform/audio/lazy_audio_hardware.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeAudioHardware = AudioHardware* (*)(const ModuleHost*, const LazyAudioHardware::Post*);

}  // namespace

LazyAudioHardware::LazyAudioHardware(std::filesystem::path modules, Post post)
    : m_post(std::move(post)),
      m_hardware(std::move(modules), "nimbril-pulse", "nimbril_make_audio_hardware", [this](void* factory) {
          return std::unique_ptr<AudioHardware>(
              reinterpret_cast<MakeAudioHardware>(factory)(&programModuleHost(), &m_post));
      }) {}

std::vector<AudioDevice> LazyAudioHardware::devices(AudioScope scope) {
    if (AudioHardware* hardware = m_hardware.get()) return hardware->devices(scope);
    return {};
}

std::optional<AudioDevice> LazyAudioHardware::defaultDevice(AudioScope scope) {
    if (AudioHardware* hardware = m_hardware.get()) return hardware->defaultDevice(scope);
    return std::nullopt;
}

bool LazyAudioHardware::makeDefaultOutput(std::uint32_t id) {
    AudioHardware* hardware = m_hardware.get();
    return hardware && hardware->makeDefaultOutput(id);
}

std::optional<double> LazyAudioHardware::volume(std::uint32_t id, AudioScope scope) {
    if (AudioHardware* hardware = m_hardware.get()) return hardware->volume(id, scope);
    return std::nullopt;
}

bool LazyAudioHardware::setVolume(std::uint32_t id, AudioScope scope, double volume) {
    AudioHardware* hardware = m_hardware.get();
    return hardware && hardware->setVolume(id, scope, volume);
}

std::optional<bool> LazyAudioHardware::isMuted(std::uint32_t id, AudioScope scope) {
    if (AudioHardware* hardware = m_hardware.get()) return hardware->isMuted(id, scope);
    return std::nullopt;
}

bool LazyAudioHardware::setMuted(std::uint32_t id, AudioScope scope, bool muted) {
    AudioHardware* hardware = m_hardware.get();
    return hardware && hardware->setMuted(id, scope, muted);
}

bool LazyAudioHardware::isSettable(std::uint32_t id, AudioProperty property, AudioScope scope) {
    AudioHardware* hardware = m_hardware.get();
    return hardware && hardware->isSettable(id, property, scope);
}

bool LazyAudioHardware::isInUse(std::uint32_t id) {
    AudioHardware* hardware = m_hardware.get();
    return hardware && hardware->isInUse(id);
}

bool LazyAudioHardware::has(const AudioAddress& address) {
    AudioHardware* hardware = m_hardware.get();
    return hardware && hardware->has(address);
}

Subscription LazyAudioHardware::listen(const AudioAddress& address, std::function<void()> changed) {
    if (AudioHardware* hardware = m_hardware.get()) return hardware->listen(address, std::move(changed));
    return {};
}

}  // namespace nimbril
