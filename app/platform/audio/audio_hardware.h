#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/platform/audio/audio_device.h"
#include "app/platform/subscription.h"

namespace nimbril {

// What a listener can watch: the system's device list and default devices (on
// `AudioHardware::kSystemObject`), or one device's volume, mute switch or use.
enum class AudioProperty { Devices, DefaultOutput, DefaultInput, Volume, Mute, InUse };

struct AudioAddress {
    std::uint32_t object = 0;
    AudioProperty property = AudioProperty::Devices;
    AudioScope scope = AudioScope::Global;

    friend bool operator==(const AudioAddress&, const AudioAddress&) = default;
};

// The sound hardware: output and input devices, the defaults, volumes and mute switches, and
// news of their changes. Nothing throws; what cannot be read is absent and a write that did not
// happen reports false. Outputs live in the output scope and inputs in the input scope; a device
// id names a device within its scope.
//
// Main thread only; change handlers run on the main thread, several changes of one moment
// coalesced into one call per handler.
class AudioHardware {
public:
    // The object that holds the device list and the defaults.
    static constexpr std::uint32_t kSystemObject = 0xFFFFFFFF;

    virtual ~AudioHardware() = default;

    // False only for a run that has no sound hardware at all (NoAudioHardware): its cards then
    // show nothing. A sound server that is missing is still hardware without devices.
    virtual bool isAvailable() const { return true; }

    // The devices a person can pick in that scope (Output or Input), in the system's order.
    virtual std::vector<AudioDevice> devices(AudioScope scope) = 0;
    // The default device of that scope (Output or Input).
    virtual std::optional<AudioDevice> defaultDevice(AudioScope scope) = 0;
    // True when the output is now the default one.
    virtual bool makeDefaultOutput(std::uint32_t id) = 0;

    // The main volume from 0 to 1; none when the device has none.
    virtual std::optional<double> volume(std::uint32_t id, AudioScope scope) = 0;
    // Clamps to 0…1; false when the volume cannot be set.
    virtual bool setVolume(std::uint32_t id, AudioScope scope, double volume) = 0;
    // The mute switch; none when the device has none.
    virtual std::optional<bool> isMuted(std::uint32_t id, AudioScope scope) = 0;
    virtual bool setMuted(std::uint32_t id, AudioScope scope, bool muted) = 0;
    // Volume or Mute exists in that scope and can be set.
    virtual bool isSettable(std::uint32_t id, AudioProperty property, AudioScope scope) = 0;
    // Some program is recording from the input right now.
    virtual bool isInUse(std::uint32_t id) = 0;

    // The object has that property, so a listener for it can be registered.
    virtual bool has(const AudioAddress& address) = 0;
    // Calls `changed` whenever the property at that address changes; nothing is registered for
    // an address that `has` denies (the subscription is then empty).
    [[nodiscard]] virtual Subscription listen(const AudioAddress& address, std::function<void()> changed) = 0;
};

}  // namespace nimbril
