#include "app/platform/audio/pulse_audio_output.h"

#include <pulse/simple.h>

#include <algorithm>

namespace nimbril {
namespace {

// Ten milliseconds: how late a newer chime may cut the playing one off.
constexpr std::size_t kSliceFrames = 441;

}  // namespace

PulseAudioOutput::~PulseAudioOutput() { release(); }

bool PulseAudioOutput::start() {
    if (m_stream) return true;
    pa_sample_spec format{};
    format.format = PA_SAMPLE_FLOAT32NE;
    format.rate = static_cast<std::uint32_t>(kSampleRate);
    format.channels = 1;
    int error = 0;
    m_stream =
        pa_simple_new(nullptr, "Nimbril", PA_STREAM_PLAYBACK, nullptr, "Chimes", &format, nullptr, nullptr, &error);
    if (!m_stream) return false;
    m_stopping = false;
    m_writer = std::thread([this] { write(); });
    return true;
}

void PulseAudioOutput::play(std::vector<float> samples) {
    if (!m_stream) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = std::move(samples);
        ++m_generation;
    }
    m_wake.notify_one();
}

void PulseAudioOutput::release() {
    if (!m_stream) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        ++m_generation;
    }
    m_wake.notify_one();
    if (m_writer.joinable()) m_writer.join();
    pa_simple_free(m_stream);
    m_stream = nullptr;
}

void PulseAudioOutput::write() {
    std::uint64_t seen = 0;
    for (;;) {
        std::vector<float> chime;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping) return;
            seen = m_generation;
            chime = std::move(m_pending);
        }
        bool cutOff = false;
        for (std::size_t at = 0; at < chime.size() && !cutOff; at += kSliceFrames) {
            const std::size_t count = std::min(kSliceFrames, chime.size() - at);
            int error = 0;
            if (pa_simple_write(m_stream, chime.data() + at, count * sizeof(float), &error) < 0) break;
            const std::lock_guard<std::mutex> lock(m_mutex);
            cutOff = m_stopping || m_generation != seen;
        }
        int error = 0;
        // A cut-off chime's buffered rest goes unheard; a finished one plays out.
        if (cutOff) pa_simple_flush(m_stream, &error);
    }
}

}  // namespace nimbril
