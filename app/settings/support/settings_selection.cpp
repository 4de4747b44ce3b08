#include "app/settings/support/settings_selection.h"

namespace nimbril {

template <typename T>
void SettingsSelection::assign(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    onChanged();
}

void SettingsSelection::setPane(SettingsPane pane) { assign(m_pane, pane); }

void SettingsSelection::setExtensionID(std::optional<std::string> id) { assign(m_extensionID, std::move(id)); }

void SettingsSelection::setPendingInstall(std::optional<std::filesystem::path> package) {
    assign(m_pendingInstall, std::move(package));
}

void SettingsSelection::setBrowseEntryID(std::optional<std::string> entry) {
    assign(m_browseEntryID, std::move(entry));
}

}  // namespace nimbril
