#include "app/sources/builtins/sound/sound_source.h"

#include "app/platform/destinations/system_destinations.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/sound/sound_presenter.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

constexpr std::string_view kMicState = "mic";
constexpr std::string_view kOutputPrefix = "output.";
constexpr std::string_view kConnectPrefix = "connect.";

}  // namespace

const SourceDescriptor& SoundSource::descriptor() { return BuiltinDescriptors::sound(); }

SourceType SoundSource::type() {
    return sourceOver<SoundSource>(descriptor(), [](const SourceServices& services, const SourceSupplies&) {
        return Ports{.audio = services.audio, .bluetooth = services.bluetooth, .destinations = services.destinations};
    });
}

SoundSource::SoundSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)),
      m_ports(ports),
      m_audio(ports.audio),
      m_micHardware(ports.audio, AudioScope::Input),
      m_outputHardware(ports.audio, AudioScope::Output),
      m_mute(m_micHardware),
      m_headphones(ports.bluetooth),
      m_systemListener(ports.audio, [this] { refresh(true); }),
      m_deviceListener(ports.audio, [this] { refresh(false); }),
      m_self(std::make_shared<SoundSource*>(this)) {}

SoundSource::~SoundSource() = default;

void SoundSource::start() {
    if (!m_audio.isAvailable()) return;
    m_micState = m_context->load<MicMuteState>(kMicState).value_or(MicMuteState{});
    constexpr auto system = AudioHardware::kSystemObject;
    m_systemListener.listen(system, AudioProperty::Devices, AudioScope::Global);
    m_systemListener.listen(system, AudioProperty::DefaultOutput, AudioScope::Global);
    m_systemListener.listen(system, AudioProperty::DefaultInput, AudioScope::Global);
    refresh(true);
}

void SoundSource::stop() {
    if (!m_audio.isAvailable()) return;
    m_systemListener.removeAll();
    m_deviceListener.removeAll();
    m_listenedDevices = {};
    // A relaunch keeps the microphones muted; the saved state lets the next run carry on.
    if (m_context->isRelaunching || !m_micState.muted) return;
    m_mute.unmute(m_audio.defaultDevice(AudioScope::Input), m_audio.devices(AudioScope::Input), m_micState);
    saveMicState();
}

void SoundSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) {
    if (!m_audio.isAvailable()) return;
    if (actionID == "mute") {
        const auto input = m_audio.defaultDevice(AudioScope::Input);
        if (!input) return;
        m_mute.mute(*input, m_micState);
        saveMicState();
        refresh(false);
    } else if (actionID == "unmute") {
        m_mute.unmute(m_audio.defaultDevice(AudioScope::Input), m_audio.devices(AudioScope::Input), m_micState);
        saveMicState();
        refresh(false);
    } else if (actionID == "sound.mute" || actionID == "sound.unmute") {
        const auto output = m_audio.defaultDevice(AudioScope::Output);
        if (!output) return;
        m_audio.setMuted(output->id, AudioScope::Output, actionID == "sound.mute");
        refresh(false);
    } else if (actionID == "bluetooth") {
        const BluetoothAccess access = bluetoothAccess();
        if (access == BluetoothAccess::Denied) {
            m_ports.destinations.open(SettingsPlaces::kBluetooth);
            return;
        }
        if (access == BluetoothAccess::NotAsked) m_context->makeWayForSystemPrompt();
        m_headphones.askForAccess([self = std::weak_ptr<SoundSource*>(m_self)] {
            if (const auto alive = self.lock()) (*alive)->refresh(true);
        });
        refresh(false);
    } else if (actionID.starts_with(kOutputPrefix)) {
        const std::string uid = actionID.substr(kOutputPrefix.size());
        for (const AudioDevice& device : m_snapshot.outputs)
            if (device.uid == uid) {
                m_audio.makeDefaultOutput(device.id);
                refresh(false);
                return;
            }
    } else if (actionID.starts_with(kConnectPrefix)) {
        if (m_connecting) return;
        const std::string address = actionID.substr(kConnectPrefix.size());
        for (const PairedHeadphones& headphones : m_paired)
            if (headphones.address == address) {
                connect(headphones);
                refresh(false);
                return;
            }
    }
}

BluetoothAccess SoundSource::bluetoothAccess() const { return m_headphones.access(); }

void SoundSource::refresh(bool rescan) {
    const std::vector<AudioDevice> outputs = m_audio.devices(AudioScope::Output);
    const std::vector<AudioDevice> inputs = m_audio.devices(AudioScope::Input);
    const std::optional<AudioDevice> output = m_audio.defaultDevice(AudioScope::Output);
    const std::optional<AudioDevice> input = m_audio.defaultDevice(AudioScope::Input);
    if (rescan) m_paired = m_headphones.disconnected();

    if (m_pendingRoute) {
        if (m_context->clock().now() > m_pendingRoute->until) {
            m_pendingRoute.reset();
        } else {
            for (const AudioDevice& device : outputs) {
                if (device.name != m_pendingRoute->name) continue;
                m_pendingRoute.reset();
                // The switch announces a new default output, which refreshes again.
                if ((!output || output->uid != device.uid) && m_audio.makeDefaultOutput(device.id)) return;
                break;
            }
        }
    }

    if (m_micState.muted && input) settleMicrophone(input, inputs);

    SoundSnapshot next;
    next.outputs = outputs;
    next.output = output;
    if (output) {
        next.volume = m_outputHardware.volume(*output);
        next.outputMuted = m_audio.isMuted(output->id, AudioScope::Output).value_or(false);
        next.canMuteOutput = m_audio.isSettable(output->id, AudioProperty::Mute, AudioScope::Output);
    }
    next.input = input;
    if (input) {
        next.micSilent = m_mute.isSilent(*input);
        next.micInUse = m_audio.isInUse(input->id);
        next.canMuteMic = m_mute.canSilence(*input);
    } else {
        next.canMuteMic = false;
    }
    next.bluetooth = bluetoothAccess();
    for (const PairedHeadphones& headphones : m_paired) {
        bool isOutput = false;
        for (const AudioDevice& device : outputs) isOutput = isOutput || device.name == headphones.name;
        if (!isOutput) next.headphones.push_back(headphones);
    }
    next.connecting = m_connecting;
    m_snapshot = std::move(next);

    m_context->show("mic", SoundPresenter::mic(m_snapshot));
    m_context->show("output", SoundPresenter::output(m_snapshot));
    listen(output ? std::optional(output->id) : std::nullopt, input ? std::optional(input->id) : std::nullopt);
}

void SoundSource::settleMicrophone(const std::optional<AudioDevice>& input, const std::vector<AudioDevice>& inputs) {
    const MicMuteState before = m_micState;
    const bool mutedHere = m_micState.switched.contains(input->uid) || m_micState.turnedDown.contains(input->uid);
    if (mutedHere && !m_mute.isSilent(*input)) {
        // Turned back on outside: the mute ends for every microphone.
        m_micState.switched.erase(input->uid);
        m_micState.turnedDown.erase(input->uid);
        m_mute.unmute(std::nullopt, inputs, m_micState);
    } else if (!mutedHere) {
        // A new default microphone while muted is muted as well.
        m_mute.mute(*input, m_micState);
    }
    if (m_micState != before) saveMicState();
}

void SoundSource::listen(std::optional<std::uint32_t> output, std::optional<std::uint32_t> input) {
    const auto pair = std::make_pair(output, input);
    if (pair == m_listenedDevices) return;
    m_deviceListener.removeAll();
    m_listenedDevices = pair;
    if (output) {
        m_deviceListener.listen(*output, AudioProperty::Volume, AudioScope::Output);
        m_deviceListener.listen(*output, AudioProperty::Mute, AudioScope::Output);
    }
    if (input) {
        m_deviceListener.listen(*input, AudioProperty::Volume, AudioScope::Input);
        m_deviceListener.listen(*input, AudioProperty::Mute, AudioScope::Input);
        m_deviceListener.listen(*input, AudioProperty::InUse, AudioScope::Global);
    }
}

void SoundSource::connect(const PairedHeadphones& headphones) {
    m_connecting = headphones.address;
    m_headphones.connect(
        headphones.address, [self = std::weak_ptr<SoundSource*>(m_self), name = headphones.name](bool opened) {
            const auto alive = self.lock();
            if (!alive) return;
            SoundSource& source = **alive;
            source.m_connecting.reset();
            if (opened) source.m_pendingRoute = PendingRoute{name, source.m_context->clock().now() + kRouteWait};
            source.refresh(true);
        });
}

void SoundSource::saveMicState() { m_context->save(m_micState, kMicState); }

}  // namespace nimbril
