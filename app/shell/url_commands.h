#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/wired.h"

namespace nimbril {

class SettingsWindow;

// Carries out the application's own links and opened packages. Settings, onboarding and the
// GitHub run act at once; a toggle or a package needs the notch, so before the notch has started
// the last of them waits and runs once right after. Anything malformed is dropped, and the caller
// told so, to answer a later launch that asked for it. Main thread only.
class UrlCommands {
public:
    explicit UrlCommands(SettingsWindow& settingsWindow) : m_settingsWindow(settingsWindow) {}

    Wired<void()> onStartFirstRun{"UrlCommands::onStartFirstRun"};
    Wired<void(const std::string& extensionID)> onRunNow{"UrlCommands::onRunNow"};
    // Shows a hidden notch, follows the pointer and opens or closes the active notch.
    Wired<void()> onToggleNotch{"UrlCommands::onToggleNotch"};
    Wired<void()> onCollapseAll{"UrlCommands::onCollapseAll"};

    // Whether the link is one of the application's commands (acted on, or waiting for the notch).
    bool handleURL(std::string_view text);
    // The package taken, the first of the files; none when no file is one.
    std::optional<std::filesystem::path> openFiles(const std::vector<std::filesystem::path>& files);
    // The notch exists from now on; the waiting action, if any, runs now.
    void notchStarted();

private:
    void runOrPark(std::function<void()> action);

    SettingsWindow& m_settingsWindow;
    std::function<void()> m_pending;
    bool m_notchStarted = false;
};

}  // namespace nimbril
