#include "app/settings/settings_window_controller.h"

#include "app/shell/app_activation.h"
#include "app/system/launch_at_login.h"

namespace nimbril {

SettingsWindowController::SettingsWindowController(SettingsWindowFactory& windows, AppActivation& activation,
                                                   Services services)
    : m_windows(windows), m_activation(activation), m_services(std::move(services)) {}

SettingsWindowController::~SettingsWindowController() {
    *m_alive = false;
    // A window still open at the end of the run gives its hold back.
    if (m_window) m_activation.release();
}

void SettingsWindowController::show(const SettingsRequest& request) {
    // A pane switched to is made anew and looks for itself.
    const bool samePane = m_selection.pane() == request.pane;
    m_selection.setPane(request.pane);
    // Only what is given is written: an absent extension keeps the one selected before.
    if (request.extensionID) m_selection.setExtensionID(request.extensionID);
    if (request.install) m_selection.setPendingInstall(request.install);
    if (request.browse) m_selection.setBrowseEntryID(request.browse);
    m_services.launchAtLogin.refresh();
    if (m_window) {
        if (samePane)
            m_window->bringForward();
        else
            m_window->raise();
        return;
    }
    SettingsWindowContents contents{.selection = m_selection,
                                    .settings = m_services.settings,
                                    .launchAtLogin = m_services.launchAtLogin,
                                    .soundPreview = m_services.soundPreview,
                                    .vesks = m_services.vesks,
                                    .panes = m_services.panes,
                                    .frames = m_services.frames};
    std::weak_ptr<bool> alive = m_alive;
    contents.onArrange = [this, alive] {
        if (alive.lock()) arrange();
    };
    contents.onClose = [this, alive] {
        if (alive.lock()) windowClosed();
    };
    m_window = m_windows.make(std::move(contents));
    if (!m_window) return;
    m_activation.take();
    m_window->raise();
}

void SettingsWindowController::windowClosed() {
    if (!m_window) return;
    // The window may be inside its own closing: it is given back to the caller's stack first.
    auto closing = std::move(m_window);
    m_activation.release();
}

void SettingsWindowController::arrange() {
    if (m_window) m_window->close();
    onArrange();
}

}  // namespace nimbril
