#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/platform/audio/audio_hardware.h"

struct pa_context;
struct pa_threaded_mainloop;

namespace nimbril {

// The sound hardware through PulseAudio (PipeWire answers it too): outputs are sinks, inputs the
// sources that are not monitors of a sink; a device's id is the server's index, its uid the
// server's name and its name the description. The server's own thread delivers answers and
// events; every call here waits for its answer for at most a second, so a stuck server costs a
// moment and reads as absent. Events of one moment reach each handler once, on the main thread.
//
// PulseAudio has no separate alert output, and its volumes and mute switches can always be set.
class PulseAudioHardware final : public AudioHardware {
public:
    // Runs a task on the main thread later; called from the server's thread.
    using Post = std::function<void(std::function<void()>)>;

    // `server`: none for the person's own server. Connecting waits at most a second; without a
    // server every list is empty, and a lost connection is tried again now and then.
    explicit PulseAudioHardware(Post post, std::optional<std::string> server = std::nullopt);
    ~PulseAudioHardware() override;
    PulseAudioHardware(const PulseAudioHardware&) = delete;
    PulseAudioHardware& operator=(const PulseAudioHardware&) = delete;

    bool isConnected() const;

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

    struct Device;
    struct Events;

private:
    void connect();
    bool ensureConnected();
    void disconnect();
    std::vector<Device> read(AudioScope scope);
    std::optional<Device> find(std::uint32_t id, AudioScope scope);
    std::optional<std::string> defaultName(AudioScope scope);

    std::optional<std::string> m_server;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::shared_ptr<Events> m_events;
    std::chrono::steady_clock::time_point m_lastAttempt;
};

}  // namespace nimbril
