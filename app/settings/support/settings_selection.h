#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/shell/settings_window.h"

namespace nimbril {

// What the settings window shows: the pane, the extension selected in the Vesks pane, a package
// waiting for review and a request to browse the catalog. One for the whole run, so the last
// pane and extension survive the window. Each setter stores silently when the value is equal
// and tells `onChanged` only after a real change. Main thread only.
class SettingsSelection {
public:
    SettingsPane pane() const { return m_pane; }
    const std::optional<std::string>& extensionID() const { return m_extensionID; }
    const std::optional<std::filesystem::path>& pendingInstall() const { return m_pendingInstall; }
    const std::optional<std::string>& browseEntryID() const { return m_browseEntryID; }

    void setPane(SettingsPane pane);
    void setExtensionID(std::optional<std::string> id);
    void setPendingInstall(std::optional<std::filesystem::path> package);
    void setBrowseEntryID(std::optional<std::string> entry);

    std::function<void()> onChanged = [] {};

private:
    template <typename T>
    void assign(T& field, T value);

    SettingsPane m_pane = SettingsPane::general;
    std::optional<std::string> m_extensionID;
    std::optional<std::filesystem::path> m_pendingInstall;
    std::optional<std::string> m_browseEntryID;
};

}  // namespace nimbril
