#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/audio/audio_hardware.h"
#include "app/platform/bluetooth/headphones.h"
#include "app/sources/builtins/sound/audio_listener.h"
#include "app/sources/builtins/sound/mic_hardware.h"
#include "app/sources/builtins/sound/mic_mute.h"
#include "app/sources/builtins/sound/sound_snapshot.h"
#include "app/sources/native_source.h"

namespace nimbril {

class SourceContext;
class SystemDestinations;

// The sound cards: "output" tells where sound plays and switches it, mutes it and connects
// paired headphones; "mic" mutes the default microphone for every program. It follows the
// hardware's news, keeps the microphone mute under "mic" in its state so a relaunch keeps it, and
// after headphones connected routes sound to them once they show up as an output, for at most
// 20 seconds. Without sound hardware it shows nothing.
//
// Main thread only.
class SoundSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();
    // How long connected headphones may take to show up as an output and still get the sound.
    static constexpr double kRouteWait = 20;

    // The sound hardware, Bluetooth for the paired headphones, and the settings the card opens.
    struct Ports {
        AudioHardware& audio;
        BluetoothDevices& bluetooth;
        SystemDestinations& destinations;
    };

    SoundSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~SoundSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;

    const SoundSnapshot& snapshot() const { return m_snapshot; }

private:
    struct PendingRoute {
        std::string name;
        double until = 0;
    };

    void refresh(bool rescan);
    void settleMicrophone(const std::optional<AudioDevice>& input, const std::vector<AudioDevice>& inputs);
    void listen(std::optional<std::uint32_t> output, std::optional<std::uint32_t> input);
    void connect(const PairedHeadphones& headphones);
    BluetoothAccess bluetoothAccess() const;
    void saveMicState();

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    AudioHardware& m_audio;
    HardwareMic m_micHardware;
    HardwareMic m_outputHardware;
    MicMute m_mute;
    Headphones m_headphones;
    MicMuteState m_micState;
    SoundSnapshot m_snapshot;
    std::vector<PairedHeadphones> m_paired;
    std::optional<std::string> m_connecting;
    std::optional<PendingRoute> m_pendingRoute;
    AudioListener m_systemListener;
    AudioListener m_deviceListener;
    std::pair<std::optional<std::uint32_t>, std::optional<std::uint32_t>> m_listenedDevices;
    // Handed weakly to answers that may come after the source is gone.
    std::shared_ptr<SoundSource*> m_self;
};

}  // namespace nimbril
