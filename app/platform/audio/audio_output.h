#pragma once

#include <vector>

namespace nimbril {

// The sound output the chimes play through: mono 32-bit float samples at 44100 Hz. Opened only
// while sounds play, and released again.
class AudioOutput {
public:
    static constexpr double kSampleRate = 44100;

    virtual ~AudioOutput() = default;
    // Opens the output when it is not open; false when there is none (no sound server).
    virtual bool start() = 0;
    virtual bool isRunning() const = 0;
    // Plays at once, cutting off whatever is playing.
    virtual void play(std::vector<float> samples) = 0;
    // Stops and closes the output; the next `start` opens it afresh.
    virtual void release() = 0;
};

// Keeps what it is asked in memory; `available` false is a system without a sound server.
class FakeAudioOutput final : public AudioOutput {
public:
    bool start() override {
        if (running) return true;
        if (!available) return false;
        running = true;
        ++starts;
        return true;
    }
    bool isRunning() const override { return running; }
    void play(std::vector<float> samples) override { played.push_back(std::move(samples)); }
    void release() override {
        if (running) ++releases;
        running = false;
    }

    bool available = true;
    bool running = false;
    int starts = 0;
    int releases = 0;
    std::vector<std::vector<float>> played;
};

}  // namespace nimbril
