#include "app/sources/builtins/sound/sound_presenter.h"

#include <algorithm>
#include <cmath>

#include "app/sources/builtins/sound/sound_device_names.h"

namespace nimbril::SoundPresenter {
namespace {

StatContent statText(std::string text) { return StatContent{TypedValue::text(std::move(text)), {}, {}, {}, {}}; }

// A card with nothing to act on: no microphone, or no output.
ShownVesk emptyCard(std::string title, std::string subtitle, std::string icon) {
    ShownVesk card;
    card.title = std::move(title);
    card.state = VeskState::Empty;
    card.subtitle = std::move(subtitle);
    card.icon = std::move(icon);
    card.content = statText("—");
    return card;
}

// How headphones of that name will be called once they are an output.
AudioDevice asHeadphones(const std::string& name) { return {0, "", name, AudioTransport::Bluetooth}; }

std::string volumeText(double volume) {
    const double level = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
    const double percent = std::round(level * 100);
    return "Volume " + std::to_string(static_cast<int>(percent)) + "%";
}

}  // namespace

ShownVesk mic(const SoundSnapshot& snapshot) {
    if (!snapshot.input) return emptyCard("Microphone", "No microphone", "mic.slash");
    ShownVesk card;
    card.title = "Microphone";
    const std::string name = SoundDeviceNames::micName(*snapshot.input);
    const std::string named = snapshot.micInUse ? "In use · " + name : name;
    card.short_ = "Mic";
    if (snapshot.micSilent) {
        card.state = VeskState::Running;
        card.subtitle = named;
        card.icon = "mic.slash.fill";
        card.content = statText("Muted");
    } else {
        card.state = VeskState::Idle;
        card.subtitle = snapshot.canMuteMic ? named : "Can’t be muted from here · " + name;
        card.icon = "mic.fill";
        card.content = statText(snapshot.micInUse ? "Live" : "On");
    }
    if (snapshot.micSilent || snapshot.canMuteMic) {
        VeskAction button =
            snapshot.micSilent ? VeskAction::button("unmute", "Unmute") : VeskAction::button("mute", "Mute");
        button.icon = "mic.slash.fill";
        button.on = snapshot.micSilent;
        card.actions.push_back(std::move(button));
    }
    return card;
}

ShownVesk output(const SoundSnapshot& snapshot) {
    if (!snapshot.output) return emptyCard("Sound", "No output", "speaker.slash.fill");
    const AudioDevice& current = *snapshot.output;
    ShownVesk card;
    card.title = "Sound";
    card.state = VeskState::Idle;
    card.icon = SoundDeviceNames::icon(current);
    card.content = statText(SoundDeviceNames::shortName(current));
    card.short_ = SoundDeviceNames::shortName(current);
    if (snapshot.outputMuted)
        card.subtitle = "Muted";
    else if (!snapshot.volume)
        card.subtitle = "Fixed volume";
    else
        card.subtitle = volumeText(*snapshot.volume);
    for (const PairedHeadphones& headphones : snapshot.headphones)
        if (snapshot.connecting == headphones.address)
            card.subtitle = "Connecting " + SoundDeviceNames::shortName(asHeadphones(headphones.name)) + "…";

    std::vector<VeskAction> devices;
    for (const AudioDevice& device : snapshot.outputs) {
        if (device.uid == current.uid || device.transport == AudioTransport::Virtual) continue;
        devices.push_back(VeskAction::button("output." + device.uid, SoundDeviceNames::shortName(device),
                                             VeskAction::Role::Default, SoundDeviceNames::icon(device)));
    }
    for (const PairedHeadphones& headphones : snapshot.headphones) {
        const bool connecting = snapshot.connecting == headphones.address;
        devices.push_back(
            VeskAction::button("connect." + headphones.address,
                               connecting ? "Connecting…" : SoundDeviceNames::withoutOwner(headphones.name),
                               VeskAction::Role::Default, SoundDeviceNames::icon(asHeadphones(headphones.name))));
    }

    // A card has at most four ordinary buttons: the mute button takes the place of a device.
    const std::size_t ordinary = snapshot.canMuteOutput ? 3 : 4;
    for (std::size_t at = 0; at < devices.size() && at < ordinary; ++at) card.actions.push_back(devices[at]);
    if (snapshot.canMuteOutput)
        card.actions.push_back(
            snapshot.outputMuted
                ? VeskAction::button("sound.unmute", "Unmute", VeskAction::Role::Default, "speaker.wave.2.fill")
                : VeskAction::button("sound.mute", "Mute", VeskAction::Role::Default, "speaker.slash.fill"));
    for (std::size_t at = ordinary; at < devices.size(); ++at) {
        VeskAction quick = devices[at];
        quick.quick = true;
        card.actions.push_back(std::move(quick));
    }
    if (snapshot.bluetooth != BluetoothAccess::Allowed) {
        VeskAction bluetooth = VeskAction::button("bluetooth", snapshot.bluetooth == BluetoothAccess::NotAsked
                                                                   ? "Connect headphones…"
                                                                   : "Allow Bluetooth to connect headphones…");
        bluetooth.quick = true;
        card.actions.push_back(std::move(bluetooth));
    }
    return card;
}

}  // namespace nimbril::SoundPresenter
