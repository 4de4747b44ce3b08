#include "app/platform/audio/pulse_audio_hardware.h"
#include "app/platform/audio/pulse_audio_output.h"
#include "app/platform/modules/module_entry.h"

// PulseAudio's output for the chimes and its sound hardware, loaded by the program on first use.

NIMBRIL_MODULE_EXPORT nimbril::AudioOutput* nimbril_make_audio_output(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::PulseAudioOutput();
}

NIMBRIL_MODULE_EXPORT nimbril::AudioHardware* nimbril_make_audio_hardware(
    const nimbril::ModuleHost* host, const nimbril::PulseAudioHardware::Post* post) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::PulseAudioHardware(*post);
}
