#pragma once

#include "app/settings/settings_window_controller.h"

namespace nimbril {

// Settings windows in Qt Quick: a decorated window "Nimbril Settings" with the sidebar and the
// selected pane, 940 × 880, never smaller than 860 × 840, centred on the primary screen.
class QuickSettingsWindows final : public SettingsWindowFactory {
public:
    std::unique_ptr<SettingsWindowHandle> make(SettingsWindowContents contents) override;
};

}  // namespace nimbril
