#pragma once

#include "app/platform/audio/audio_hardware.h"
#include "app/platform/modules/module_port.h"

namespace nimbril {

// The sound hardware of the running program: PulseAudio's in its module, loaded (and connected
// to the server) by the first call, so a run that shows no sound card maps none of the sound
// server's libraries and runs none of its threads. A `listen` loads it too: only the server can
// tell of changes. Without the module it answers as without a server: no devices, nothing to
// listen to, every write false (the reason is in the log). Main thread only.
class LazyAudioHardware final : public AudioHardware {
public:
    // Runs a task on the main thread later; the loaded hardware calls it from its own thread.
    using Post = std::function<void(std::function<void()>)>;

    LazyAudioHardware(std::filesystem::path modules, Post post);

    std::vector<AudioDevice> devices(AudioScope scope) override;
    std::optional<AudioDevice> defaultDevice(AudioScope scope) override;
    bool makeDefaultOutput(std::uint32_t id) override;
    std::optional<double> volume(std::uint32_t id, AudioScope scope) override;
    bool setVolume(std::uint32_t id, AudioScope scope, double volume) override;
    std::optional<bool> isMuted(std::uint32_t id, AudioScope scope) override;
    bool setMuted(std::uint32_t id, AudioScope scope, bool muted) override;
    bool isSettable(std::uint32_t id, AudioProperty property, AudioScope scope) override;
    bool isInUse(std::uint32_t id) override;
    bool has(const AudioAddress& address) override;
    Subscription listen(const AudioAddress& address, std::function<void()> changed) override;

private:
    // Kept for the module's factory, which is handed it when it loads.
    Post m_post;
    ModulePort<AudioHardware> m_hardware;
};

}  // namespace nimbril
