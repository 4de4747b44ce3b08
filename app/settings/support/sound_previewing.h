#pragma once

namespace nimbril {

class SoundPlayer;

// The General pane's "Preview": one sample of the attention chime, so the person hears what the
// Sounds setting controls. It plays even while sounds are switched off. Main thread only.
class SoundPreviewing {
public:
    virtual ~SoundPreviewing() = default;
    virtual void playPreview() = 0;
};

// The gallery's: renders make no sound.
class NullSoundPreview final : public SoundPreviewing {
public:
    void playPreview() override {}
};

// The running application's: the preview of the player the notch's cues go through, so the
// sample obeys the same lock and sleep rules.
class PlayerSoundPreview final : public SoundPreviewing {
public:
    // `player` must outlive the preview.
    explicit PlayerSoundPreview(SoundPlayer& player) : m_player(player) {}
    void playPreview() override;

private:
    SoundPlayer& m_player;
};

}  // namespace nimbril
