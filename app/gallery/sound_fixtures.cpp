#include "app/gallery/sound_fixtures.h"

#include <stdexcept>

#include "app/gallery/scene_card.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/sound/sound_presenter.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::SoundFixtures {
namespace {

const AudioDevice kSpeakers{1, "BuiltInSpeakerDevice", "MacBook Pro Speakers", AudioTransport::BuiltIn};
const AudioDevice kAirPods{2, "70-3A-51-AA-10-2C:output", "Maya’s AirPods Pro", AudioTransport::Bluetooth};
const AudioDevice kDisplay{3, "LG-UltraFine", "LG UltraFine Display", AudioTransport::Display};
const AudioDevice kTeams{4, "MSTeamsAudioDevice", "Microsoft Teams Audio", AudioTransport::Virtual};
const AudioDevice kMicrophone{5, "BuiltInMicrophoneDevice", "MacBook Pro Microphone", AudioTransport::BuiltIn};
const PairedHeadphones kBeats{"58-D3-49-11-22-33", "Beats Studio Pro"};

SoundSnapshot everyOutput(const AudioDevice& current, double volume) {
    SoundSnapshot made;
    made.outputs = {kSpeakers, kAirPods, kDisplay, kTeams};
    made.output = current;
    made.volume = volume;
    made.canMuteOutput = true;
    made.input = kMicrophone;
    made.canMuteMic = true;
    made.bluetooth = BluetoothAccess::Allowed;
    made.headphones = {kBeats};
    return made;
}

}  // namespace

SoundSnapshot snapshot(std::string_view word) {
    SoundSnapshot made = everyOutput(kSpeakers, 0.6);
    if (word == "speakers") return made;
    if (word == "airpods" || word == "muted") {
        made = everyOutput(kAirPods, 0.35);
        made.micSilent = made.micInUse = word == "muted";
        return made;
    }
    if (word == "in-call") {
        made.micInUse = true;
        return made;
    }
    if (word == "virtual") return everyOutput(kTeams, 0.6);
    if (word == "alone" || word == "alone-muted") {
        made.outputs = {kSpeakers};
        made.headphones = {};
        made.outputMuted = word == "alone-muted";
        return made;
    }
    if (word == "output-not-asked") {
        made.bluetooth = BluetoothAccess::NotAsked;
        made.headphones = {};
        return made;
    }
    if (word == "output-connecting") {
        made.connecting = kBeats.address;
        return made;
    }
    throw std::invalid_argument("no sound snapshot " + std::string(word));
}

std::vector<Vesk> vesks(const SoundSnapshot& snapshot, double now) {
    Vesk mic = sceneCard(SoundPresenter::mic(snapshot).payload(micID(), now), source(), now);
    mic.arrival = 1;
    Vesk output = sceneCard(SoundPresenter::output(snapshot).payload(outputID(), now), source(), now);
    output.arrival = 2;
    return {std::move(mic), std::move(output)};
}

const VeskSource& source() {
    static const VeskSource made = [] {
        const SourceDescriptor& descriptor = BuiltinDescriptors::sound();
        return VeskSource{descriptor.id, descriptor.title, descriptor.icon, descriptor.color};
    }();
    return made;
}

std::string micID() { return cardID(source().id, "mic"); }
std::string outputID() { return cardID(source().id, "output"); }

}  // namespace nimbril::SoundFixtures
