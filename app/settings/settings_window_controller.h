#pragma once

#include <memory>

#include "app/base/wired.h"
#include "app/settings/support/settings_selection.h"
#include "app/settings/vesks_pane_services.h"
#include "app/shell/settings_window.h"

namespace nimbril {

class AppActivation;
class AppSettingsObject;
class LaunchAtLogin;
class SettingsWindowFrameStore;
class SoundPreviewing;
struct PaneServices;

// What a new window shows and reaches. The services are the run's; the window only borrows them.
struct SettingsWindowContents {
    SettingsSelection& selection;
    AppSettingsObject& settings;
    LaunchAtLogin& launchAtLogin;
    // Plays one sample of the chime, even while sounds are off.
    SoundPreviewing& soundPreview;
    // The Vesks pane's services.
    const VesksPaneServices& vesks;
    // The Agents, Command Line, Feedback and About panes'.
    const PaneServices& panes;
    // Where the last window was left.
    SettingsWindowFrameStore& frames;
    // The Vesks pane's "Arrange".
    Wired<void()> onArrange{"SettingsWindowContents::onArrange"};
    // Called once, when the window closes for any reason; the handle may be destroyed during
    // that call, so the window must not touch it afterwards.
    Wired<void()> onClose{"SettingsWindowContents::onClose"};
};

// One open settings window as the controller holds it.
class SettingsWindowHandle {
public:
    virtual ~SettingsWindowHandle() = default;
    // Brings the open window to the front, focused, over any other application.
    virtual void raise() = 0;
    // Raises the open window for a request that keeps the pane it shows, which then looks afresh
    // as a pane coming on screen does.
    virtual void bringForward() { raise(); }
    // Closes the window; it then reports its closing like any other.
    virtual void close() = 0;
};

// Makes the window: decorated, titled "Nimbril Settings", where and as large as it was left (grown
// to the minimum and kept on a screen), else centred; raised and focused; none when it could not
// be made. It keeps its frame when it closes.
class SettingsWindowFactory {
public:
    virtual ~SettingsWindowFactory() = default;
    virtual std::unique_ptr<SettingsWindowHandle> make(SettingsWindowContents contents) = 0;
};

// The shell's settings window: at most one window, made on `show` and thrown away on close,
// over a selection that lives for the whole run. An open window holds the application's
// activation once. Main thread only.
class SettingsWindowController final : public SettingsWindow {
public:
    // The services a window reaches; launch at login is read again before each showing.
    struct Services {
        AppSettingsObject& settings;
        LaunchAtLogin& launchAtLogin;
        SoundPreviewing& soundPreview;
        VesksPaneServices vesks;
        const PaneServices& panes;
        SettingsWindowFrameStore& frames;
    };
    SettingsWindowController(SettingsWindowFactory& windows, AppActivation& activation, Services services);
    ~SettingsWindowController() override;

    void show(const SettingsRequest& request) override;

    bool isOpen() const { return m_window != nullptr; }
    SettingsSelection& selection() { return m_selection; }

    // Run by the Vesks pane's "Arrange": the window closes first, then the layout editor opens.
    Wired<void()> onArrange{"SettingsWindowController::onArrange"};

private:
    void windowClosed();
    void arrange();

    SettingsWindowFactory& m_windows;
    AppActivation& m_activation;
    Services m_services;
    SettingsSelection m_selection;
    std::unique_ptr<SettingsWindowHandle> m_window;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
