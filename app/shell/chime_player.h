#pragma once

#include <optional>

#include "app/platform/scheduler.h"
#include "app/platform/system_events/system_events.h"
#include "app/shell/sound_player.h"

namespace nimbril {

class AudioOutput;
class Clock;

// Plays the chimes, made anew for each cue, through the sound output. Silent while switched
// off, while the screens sleep or the session is locked; a success or failure within three
// seconds of the previous cue is dropped (attention always plays); the output is released five
// seconds after the last cue. Main thread only.
class ChimePlayer final : public SoundPlayer {
public:
    static constexpr double kQuietSeconds = 3.0;
    static constexpr double kIdleReleaseSeconds = 5.0;

    // Everything given must outlive the player.
    ChimePlayer(AudioOutput& output, SystemEvents& events, const Clock& clock, Scheduler& scheduler);
    ~ChimePlayer() override;

    void play(SoundCue cue) override;
    void play(const Chime& chime) override;
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    // The attention chime at kPreviewPeakDBFS; it leaves no mark on the quiet time after a cue.
    void playPreview() override;

    static constexpr double kPreviewPeakDBFS = -18.0;

private:
    void render(const Chime& chime);
    void playSamples(std::vector<float> samples);
    bool startOutput();
    void releaseOutput();

    AudioOutput& m_output;
    const Clock& m_clock;
    ScheduledTask m_idleRelease;
    SystemEvents::Subscription m_events;
    bool m_enabled = true;
    bool m_screensAsleep = false;
    bool m_locked = false;
    std::optional<double> m_lastPlayedAt;
};

}  // namespace nimbril
