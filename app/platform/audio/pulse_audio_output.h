#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/platform/audio/audio_output.h"

struct pa_simple;

namespace nimbril {

// The output through PulseAudio's simple API (PipeWire answers it too). Writing blocks, so a
// thread of its own writes the samples in short slices and drops the rest when a newer chime
// arrives. Opening fails at once when no sound server runs.
class PulseAudioOutput final : public AudioOutput {
public:
    PulseAudioOutput() = default;
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    bool start() override;
    bool isRunning() const override { return m_stream != nullptr; }
    void play(std::vector<float> samples) override;
    void release() override;

private:
    void write();

    pa_simple* m_stream = nullptr;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<float> m_pending;
    std::uint64_t m_generation = 0;
    bool m_stopping = false;
};

}  // namespace nimbril
