#pragma once

namespace nimbril {

struct Chime;

// The short sounds a peek may make.
enum class SoundCue { attention, success, failure };

// Plays the cues; stays silent while switched off or while the screen is asleep or locked.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(SoundCue cue) = 0;
    // A sound of its own (the onboarding's), cutting off whatever plays; no chatter rule.
    virtual void play(const Chime& chime) = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The settings' sample of the attention cue, quieter than a peek's: it plays even while
    // switched off (that is when the person wants to hear it), but never while the screen is
    // asleep or locked. Players with no sound play nothing.
    virtual void playPreview() {}
};

}  // namespace nimbril
