#include "app/shell/chime_player.h"

#include "app/platform/audio/audio_output.h"
#include "app/platform/clock.h"
#include "app/shell/chime_synthesis.h"

namespace nimbril {

ChimePlayer::ChimePlayer(AudioOutput& output, SystemEvents& events, const Clock& clock, Scheduler& scheduler)
    : m_output(output), m_clock(clock), m_idleRelease(scheduler) {
    m_events = events.subscribe([this](SystemEvent event) {
        switch (event) {
            case SystemEvent::screensAsleep:
                m_screensAsleep = true;
                break;
            case SystemEvent::screensAwake:
                m_screensAsleep = false;
                break;
            case SystemEvent::locked:
                m_locked = true;
                break;
            case SystemEvent::unlocked:
                m_locked = false;
                break;
            default:
                break;
        }
    });
}

ChimePlayer::~ChimePlayer() { releaseOutput(); }

void ChimePlayer::play(SoundCue cue) {
    if (!m_enabled || m_screensAsleep || m_locked) return;
    const double now = m_clock.now();
    if (cue != SoundCue::attention && m_lastPlayedAt && now - *m_lastPlayedAt < kQuietSeconds) return;
    m_lastPlayedAt = now;
    render(chimeFor(cue));
}

void ChimePlayer::play(const Chime& chime) {
    if (!m_enabled || m_screensAsleep || m_locked) return;
    render(chime);
}

void ChimePlayer::playPreview() {
    if (m_screensAsleep || m_locked) return;
    const Chime& chime = chimeFor(SoundCue::attention);
    playSamples(chimeSamples(chime.voices, kPreviewPeakDBFS, AudioOutput::kSampleRate));
}

void ChimePlayer::render(const Chime& chime) {
    playSamples(chimeSamples(chime.voices, chime.peakDBFS, AudioOutput::kSampleRate));
}

void ChimePlayer::playSamples(std::vector<float> samples) {
    // Without a sound server the cue is skipped; the next one tries again.
    if (!startOutput()) return;
    m_output.play(std::move(samples));
    m_idleRelease.schedule(kIdleReleaseSeconds, [this] { releaseOutput(); });
}

bool ChimePlayer::startOutput() {
    if (m_output.isRunning()) return true;
    if (m_output.start()) return true;
    releaseOutput();
    return false;
}

void ChimePlayer::releaseOutput() {
    m_idleRelease.cancel();
    m_output.release();
}

}  // namespace nimbril
