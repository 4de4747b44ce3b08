#pragma once

#include "app/shell/alert_presenter.h"
#include "app/shell/settings_window.h"
#include "app/shell/sound_player.h"

namespace nimbril {

// What the shell reaches while the settings window, alerts and sounds are not part of a run:
// each says so in the log instead of doing nothing unseen. An alert answers its first button.
class UnboundSettingsWindow final : public SettingsWindow {
public:
    void show(const SettingsRequest& request) override;
};

class UnboundAlertPresenter final : public AlertPresenter {
public:
    std::size_t present(const ShellAlert& alert) override;
};

class SilentSoundPlayer final : public SoundPlayer {
public:
    void play(SoundCue) override {}
    void play(const Chime&) override {}
    void setEnabled(bool) override {}
};

}  // namespace nimbril
