#pragma once

#include <functional>
#include <memory>

#include "app/settings/support/settings_selection.h"
#include "app/shell/settings_window.h"

namespace nimbril {

class AppActivation;

// One open settings window as the controller holds it.
class SettingsWindowHandle {
public:
    virtual ~SettingsWindowHandle() = default;
    // Brings the open window to the front, focused, over any other application.
    virtual void raise() = 0;
    // Closes the window; it then reports its closing like any other.
    virtual void close() = 0;
};

// Makes the window: decorated, titled "Nimbril Settings", its saved frame grown to the minimum,
// centred, raised and focused. `closed` is called once, when the window closes for any reason;
// the handle may be destroyed during that call, so the window must not touch it afterwards.
class SettingsWindowFactory {
public:
    virtual ~SettingsWindowFactory() = default;
    virtual std::unique_ptr<SettingsWindowHandle> make(SettingsSelection& selection, std::function<void()> arrange,
                                                       std::function<void()> closed) = 0;
};

// The shell's settings window: at most one window, made on `show` and thrown away on close,
// over a selection that lives for the whole run. An open window holds the application's
// activation once. Main thread only.
class SettingsWindowController final : public SettingsWindow {
public:
    // `refreshLoginStatus` re-reads launch at login from the session before each showing.
    SettingsWindowController(SettingsWindowFactory& windows, AppActivation& activation,
                             std::function<void()> refreshLoginStatus);
    ~SettingsWindowController() override;

    void show(const SettingsRequest& request) override;

    bool isOpen() const { return m_window != nullptr; }
    SettingsSelection& selection() { return m_selection; }

    // Run by the Vesks pane's "Arrange": the window closes first, then the layout editor opens.
    std::function<void()> onArrange = [] {};

private:
    void windowClosed();
    void arrange();

    SettingsWindowFactory& m_windows;
    AppActivation& m_activation;
    std::function<void()> m_refreshLoginStatus;
    SettingsSelection m_selection;
    std::unique_ptr<SettingsWindowHandle> m_window;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
