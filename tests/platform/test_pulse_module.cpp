// Stands in for PulseAudio's module in the lazy sound ports' tests: an output and sound hardware
// in memory, with speakers, a microphone in use, and a way to plug a headset in whose news
// reaches the program as the server's would, through the main thread's queue.
#include <functional>

#include "app/platform/audio/audio_output.h"
#include "app/platform/audio/fake_audio_hardware.h"
#include "app/platform/modules/module_entry.h"

namespace {

using Post = std::function<void(std::function<void()>)>;

nimbril::FakeAudioOutput* lastOutput = nullptr;
nimbril::FakeAudioHardware* lastHardware = nullptr;
Post lastPost;

}  // namespace

NIMBRIL_MODULE_EXPORT nimbril::AudioOutput* nimbril_make_audio_output(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    lastOutput = new nimbril::FakeAudioOutput();
    return lastOutput;
}

NIMBRIL_MODULE_EXPORT nimbril::AudioHardware* nimbril_make_audio_hardware(const nimbril::ModuleHost* host,
                                                                          const Post* post) {
    nimbril::adoptModuleHost(*host);
    auto* hardware = new nimbril::FakeAudioHardware();
    hardware->add(nimbril::AudioScope::Output, {1, "speakers", "Speakers", nimbril::AudioTransport::BuiltIn});
    hardware->add(nimbril::AudioScope::Input, {2, "microphone", "Microphone", nimbril::AudioTransport::BuiltIn}).inUse =
        true;
    hardware->setDefault(nimbril::AudioScope::Output, 1);
    hardware->setDefault(nimbril::AudioScope::Input, 2);
    // What was set up is no news.
    hardware->deliver();
    lastHardware = hardware;
    lastPost = *post;
    return hardware;
}

// What the last output made was asked to do.
NIMBRIL_MODULE_EXPORT const nimbril::FakeAudioOutput* nimbril_test_audio_output() { return lastOutput; }

// A headset is plugged in: the list changes now, and its news is posted to the main thread.
NIMBRIL_MODULE_EXPORT void nimbril_test_plug_in_headset() {
    if (!lastHardware) return;
    lastHardware->add(nimbril::AudioScope::Output, {3, "headset", "Headset", nimbril::AudioTransport::Usb});
    lastPost([hardware = lastHardware] { hardware->deliver(); });
}
