#include "app/shell/settings_window.h"

#include <array>
#include <utility>

namespace nimbril {
namespace {

constexpr std::array<std::pair<SettingsPane, std::string_view>, 6> kPaneNames{{
    {SettingsPane::general, "general"},
    {SettingsPane::extensions, "extensions"},
    {SettingsPane::agents, "agents"},
    {SettingsPane::webhooks, "webhooks"},
    {SettingsPane::feedback, "feedback"},
    {SettingsPane::about, "about"},
}};

}  // namespace

std::optional<SettingsPane> settingsPaneNamed(std::string_view text) {
    for (const auto& [pane, paneName] : kPaneNames)
        if (paneName == text) return pane;
    return std::nullopt;
}

std::string_view name(SettingsPane pane) {
    for (const auto& [candidate, paneName] : kPaneNames)
        if (candidate == pane) return paneName;
    return "general";
}

}  // namespace nimbril
