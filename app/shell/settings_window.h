#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The panes of the settings window, in the order its sidebar lists them.
enum class SettingsPane { general, extensions, agents, webhooks, feedback, about };

// The pane a raw name ("general", "extensions", ...) names; none for any other text.
std::optional<SettingsPane> settingsPaneNamed(std::string_view name);
std::string_view name(SettingsPane pane);

// What the settings window is asked to show: a pane, maybe an extension selected in it, a
// package file offered for installation, or a catalog entry to browse.
struct SettingsRequest {
    SettingsPane pane = SettingsPane::general;
    std::optional<std::string> extensionID;
    std::optional<std::filesystem::path> install;
    std::optional<std::string> browse;

    friend bool operator==(const SettingsRequest&, const SettingsRequest&) = default;
};

// The settings window as the shell reaches it; made on first use by whoever binds it.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;
    virtual void show(const SettingsRequest& request) = 0;
};

}  // namespace nimbril
