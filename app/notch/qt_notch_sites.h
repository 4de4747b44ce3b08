#pragma once

#include "app/notch/editor_content_ports.h"
#include "app/notch/fullscreen_reveal.h"
#include "app/notch/keyboard/notch_keyboard.h"
#include "app/notch/drop/desktop_drag_port.h"
#include "app/notch/drop/drag_pasteboard.h"
#include "app/notch/keyboard/view_keyboard_model.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_model_adaptor.h"
#include "app/notch/notch_panel.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/file_panels/file_panels.h"
#include "app/platform/x11/drag_proxy.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nimbril {

class LayoutEditorModel;
class QtNotchSites;

// What a notch window's view reads besides the view model: objects the notch owns, the
// properties that hand them to the view, and how they learn the notch's interactions.
struct NotchViewParts {
    std::vector<std::unique_ptr<QObject>> owned;
    QVariantMap properties;
    std::function<void(const VeskInteractions&)> setInteractions = [](const VeskInteractions&) {};
    // What the layout editor's panel, tray, dock and inspector draw; none leaves them empty.
    std::function<QObject*(LayoutEditorModel&, EditorContentPorts)> makeEditorContent;
};

// One notch on the desktop: its view model, its window and its controller.
class QtNotchSite final : public NotchSite {
public:
    QtNotchSite(const ScreenInfo& screen, QtNotchSites& sites);
    ~QtNotchSite() override;

    NotchWindowController& controller() override { return m_controller; }
    NotchPanel& panel() override { return m_panel; }
    NotchModelAdaptor& model() override { return m_adaptor; }
    NotchViewModel& viewModel() { return m_model; }
    void setInteractions(const VeskInteractions& interactions) override;
    // The bundle this notch's views report through.
    const VeskInteractions& interactions() const { return m_interactions; }
    // The onboarding's scrim and caption of this notch; none without them.
    FirstRunWindows* firstRunWindows() { return m_firstRunWindows.get(); }
    void install() override;
    // Keys go to an open menu of the application, never to a notch; nor to a notch whose window
    // is away.
    bool handleKey(const KeyEvent& event) override;

private:
    // The layout editor runs over the stored layout and saves its draft there on Done.
    void bindEditor();
    // Import Setup… and Export Setup… of this editor open the desktop's file panels.
    void bindSetups(LayoutEditorModel& editor);
    // An onboarding that joins this notch reaches its keys, its views and its windows.
    void bindFirstRun();
    // Files dragged over the window, or anywhere while a drag is underway.
    void bindFileDrags();

public:
    // A file drag underway went to `p` (points) on the desktop.
    void fileDragMovedTo(Point p);
    // A drag began: the proxy covers the drag zone, unless the press lay in it.
    void dragBegan();
    // The button came up: the proxy goes.
    void dragEnded();
    // The proxy of this notch's drag zone; none without one.
    const DragProxy* dragProxy() const { return m_dragProxy.get(); }

private:
    // A drag carrying `items` is at `p` (points) over the window or the proxy.
    void fileDragHeard(Point p, const std::vector<std::string>& items);
    // The drag went off the window or the proxy.
    void fileDragLeft();
    // The proxy follows the drag zone of the notch as it shows now.
    void placeDragProxy();

    QtNotchSites& m_sites;
    NotchViewModel m_model;
    NotchModelAdaptor m_adaptor;
    // What the view reads: made before the window that shows it.
    NotchViewParts m_view;
    NotchPanel m_panel;
    FullscreenReveal m_reveal;
    NotchWindowController m_controller;
    VeskInteractions m_interactions;
    std::unique_ptr<FirstRunWindows> m_firstRunWindows;
    std::unique_ptr<DragProxy> m_dragProxy;
    ViewKeyboardModel m_keyboardModel;
    // Attaches itself to the controller above, which outlives it.
    NotchKeyboard m_keyboard;
    // Lives as long as this notch: a file panel's late answer checks it before stepping back.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

// Makes the notches of the desktop and passes each of them what the desktop reports: pointer
// moves and presses anywhere, presses on a notch, keys, desktop switches, activations and waking.
class QtNotchSites final : public NotchSiteFactory {
public:
    struct Services {
        NotchData& data;
        NotchDirectory& directory;
        PointerPort& pointer;
        // Drags begun anywhere on the desktop.
        DragSelectionWatch& drags;
        const ScreenSource& screens;
        const Clock& clock;
        Scheduler& scheduler;
        NotchPanel::Services panel;
        // Makes what each notch's view reads besides its view model.
        std::function<NotchViewParts(NotchViewModel& model)> makeView;
        // What the notch's keys reach outside it: the clipboard, the file manager, the modifiers.
        Pasteboard& pasteboard;
        FileReveal& files;
        ModifierKeys& modifiers;
        // The QML file that fills each notch window.
        QUrl view;
        // The desktop's file panels and what is around them, for the editor's setups; without
        // panels, Import Setup… and Export Setup… do nothing.
        FilePanels* filePanels = nullptr;
        std::function<void(bool hold)> holdActivation;
        std::function<void(const std::string& title, const std::string& detail)> alert;
        // The onboarding's scrim and caption for one notch; none: it plays without them.
        std::function<std::unique_ptr<FirstRunWindows>(QWindow& notch)> makeFirstRunWindows;
        // What an onboarding's stage draws from while it plays (its view object).
        std::function<QObject*()> firstRunView;
        // Windows that take drags over each notch's drag zone beside its shape; none: drags
        // find a notch only over its shape.
        DragProxies* dragProxies = nullptr;
        // A notch's view let go of the open panel's views in its window: what they held may go
        // back now.
        std::function<void(QQuickWindow& window)> panelViewsReleased = [](QQuickWindow&) {};
    };

    explicit QtNotchSites(Services services)
        : m_services(services), m_dragPort(services.drags), m_dragPasteboard(m_dragPort) {}
    std::unique_ptr<NotchSite> make(const ScreenInfo& screen) override;

    // The pointer moved to `p` (points), anywhere on the desktop.
    void pointerMoved(Point p);
    // A button went down anywhere; presses on a notch that takes them reach it as its own.
    void pressed(int button, Point p);
    // A button came up anywhere: a file drag with the left one ended.
    void released(int button, Point p);
    // A drag began somewhere on the desktop.
    void dragBegan();
    void desktopChanged();
    // Another program's window may lie above the notches now: they rise again above the
    // person's windows over them, at most once every kRaiseInterval seconds.
    void restacked();
    // Another program's window was shown, hidden, moved or restacked: the onboarding's windows,
    // which show a picture of the desktop without a compositor, hear of it.
    void windowsChanged();
    // While the session is locked (or the screen saver runs) no notch shows, nor the onboarding's
    // windows around it.
    void sessionLocked(bool locked);
    // One of the application's menus opened (true) or closed (false): the notches' hover holds
    // still meanwhile, and presses on the menu are not clicks elsewhere.
    void menuTracking(bool open);
    void activationChanged(bool ours);
    // One of the application's windows took the keyboard (none: it went elsewhere).
    void windowFocused(QWindow* window);
    void didWake();

    // Where the left button last went down, anywhere on the desktop, while it stays down: a file
    // drag started there.
    const std::optional<Point>& lastPress() const { return m_dragPasteboard.pressLocation(); }

    // The installed notches, in the order they were installed.
    const std::vector<QtNotchSite*>& installed() const { return m_installed; }

    // A short notice a notch's keys ask for, such as where a quick-add line went, with the screen
    // of the notch that asked.
    std::function<void(std::uint32_t screenID, const std::string& text)> onHint = [](std::uint32_t,
                                                                                     const std::string&) {};
    static constexpr double kRaiseInterval = 0.25;

private:
    friend class QtNotchSite;
    void add(QtNotchSite& site);
    void remove(QtNotchSite& site);
    void pressedOn(QtNotchSite& site);
    void forEach(const std::function<void(NotchWindowController&)>& action);
    void raiseNow();
    // Whether a press at `p` lands on a window of this application that takes it, other than
    // a notch (a menu, the settings window).
    bool onOwnWindow(Point p) const;

    Services m_services;
    std::vector<QtNotchSite*> m_installed;
    bool m_menuOpen = false;
    bool m_sessionLocked = false;
    DesktopDragPort m_dragPort;
    DragPasteboard m_dragPasteboard;
    std::optional<double> m_lastRaise;
    ScheduledTask m_raiseLater{m_services.scheduler};
};

}  // namespace nimbril
