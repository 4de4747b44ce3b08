#include "app/platform/audio/lazy_audio_output.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeAudioOutput = AudioOutput* (*)(const ModuleHost*);

}  // namespace

LazyAudioOutput::LazyAudioOutput(std::filesystem::path modules)
    : m_output(std::move(modules), "nimbril-pulse", "nimbril_make_audio_output", [](void* factory) {
          return std::unique_ptr<AudioOutput>(reinterpret_cast<MakeAudioOutput>(factory)(&programModuleHost()));
      }) {}

bool LazyAudioOutput::start() {
    AudioOutput* output = m_output.get();
    return output && output->start();
}

bool LazyAudioOutput::isRunning() const {
    const AudioOutput* output = m_output.loaded();
    return output && output->isRunning();
}

void LazyAudioOutput::play(std::vector<float> samples) {
    if (AudioOutput* output = m_output.loaded()) output->play(std::move(samples));
}

void LazyAudioOutput::release() {
    if (AudioOutput* output = m_output.loaded()) output->release();
}

}  // namespace nimbril
