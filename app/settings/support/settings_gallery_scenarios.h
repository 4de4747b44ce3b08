#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/shell/settings_window.h"

namespace nimbril {

// One picture of the settings gallery: drawn at its size in points, once light and once dark,
// into "<name>-light.png" and "<name>-dark.png".
struct SettingsGalleryScenario {
    std::string_view name;
    int width = 0;
    int height = 0;
    // The pane a window-frame scenario shows; none for a sheet or section drawn alone.
    std::optional<SettingsPane> pane;
};

inline constexpr std::array<std::string_view, 2> kSettingsGalleryVariants{"light", "dark"};

// The 23 scenarios in the order they are drawn (the numbers in the names do not follow it).
const std::array<SettingsGalleryScenario, 23>& settingsGalleryScenarios();

}  // namespace nimbril
