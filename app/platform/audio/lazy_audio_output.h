#pragma once

#include "app/platform/audio/audio_output.h"
#include "app/platform/modules/module_port.h"

namespace nimbril {

// The chimes' output of the running program: PulseAudio's in its module, loaded by the first
// `start`, so a run that plays no chime maps none of the sound server's libraries. Until then
// nothing runs and there is nothing to release. Without the module no output opens (the reason
// is in the log).
class LazyAudioOutput final : public AudioOutput {
public:
    explicit LazyAudioOutput(std::filesystem::path modules);

    bool start() override;
    bool isRunning() const override;
    void play(std::vector<float> samples) override;
    void release() override;

private:
    ModulePort<AudioOutput> m_output;
};

}  // namespace nimbril
