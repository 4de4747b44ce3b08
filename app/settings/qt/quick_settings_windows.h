#pragma once

#include <memory>

#include "app/settings/settings_window_controller.h"

namespace nimbril {

// Settings windows in Qt Quick: a decorated window "Nimbril Settings" with the sidebar and the
// selected pane, never smaller than 860 × 840: where it was left, on a screen, or at first
// 940 × 880 centred on the primary screen.
class ColorSchemeSetting;
class SettingsPalette;

class QuickSettingsWindows final : public SettingsWindowFactory {
public:
    // The windows follow `scheme`'s light or dark (light without one); it must outlive them.
    explicit QuickSettingsWindows(ColorSchemeSetting* scheme = nullptr);
    ~QuickSettingsWindows() override;
    std::unique_ptr<SettingsWindowHandle> make(SettingsWindowContents contents) override;

private:
    ColorSchemeSetting* m_scheme;
    // One for the run, made with the first window, so the scheme has one follower.
    std::unique_ptr<SettingsPalette> m_palette;
};

}  // namespace nimbril
