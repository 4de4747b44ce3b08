#include "app/notch/qt_notch_sites.h"

#include "app/notch/layout_editor_model.h"

#include "app/notch/drop/file_drag_rules.h"
#include "app/notch/edit/setup_panels.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace nimbril {

QtNotchSite::QtNotchSite(const ScreenInfo& screen, QtNotchSites& sites)
    : m_sites(sites),
      m_model(NotchGeometry::measuring(screen), sites.m_services.scheduler),
      m_adaptor(m_model, sites.m_services.data),
      m_view(sites.m_services.makeView ? sites.m_services.makeView(m_model) : NotchViewParts{}),
      m_panel(m_model, sites.m_services.panel, sites.m_services.view, m_view.properties),
      // The X11 desktop has no menu bar sliding over full-screen windows.
      m_reveal(sites.m_services.clock, [](const ScreenInfo&) { return std::optional<Rect>{}; }),
      m_controller({m_adaptor, m_panel, sites.m_services.pointer, sites.m_services.screens, m_reveal,
                    sites.m_services.clock, sites.m_services.scheduler},
                   screen.id),
      m_keyboardModel(m_model, [this] { return m_panel.textFieldHasFocus(); }),
      m_keyboard({.controller = m_controller,
                  .panel = m_panel,
                  .model = m_keyboardModel,
                  .data = sites.m_services.data,
                  .directory = sites.m_services.directory,
                  .pasteboard = sites.m_services.pasteboard,
                  .files = sites.m_services.files,
                  .modifiers = sites.m_services.modifiers,
                  .scheduler = sites.m_services.scheduler}) {
    m_panel.onPressed = [this] { m_sites.pressedOn(*this); };
    bindFileDrags();
    m_panel.onPointerOver = [this] { m_controller.pointerMoved(m_sites.m_services.pointer.location()); };
    m_panel.setSessionLocked(sites.m_sessionLocked);
    m_controller.setSessionLocked(sites.m_sessionLocked);
    m_panel.onScrolled = [this](const ScrollEvent& event) { m_controller.swipedOnPeek(event); };
    m_keyboard.hint = [this](const std::string& text) { m_sites.onHint(m_controller.screenID, text); };
    bindEditor();
    bindFirstRun();
    // At the next turn of the event loop the view has let go of the panel's views, and none of
    // its code runs below the release.
    QObject::connect(
        &m_model, &NotchViewModel::panelViewsReleased, &m_panel,
        [this] { m_sites.m_services.panelViewsReleased(m_panel); }, Qt::QueuedConnection);
}

void QtNotchSite::bindFileDrags() {
    // Once an offer is gone the notch stays open only while the pointer is over it.
    m_model.dropEnd().afterEnd = [this] { m_controller.pointerMoved(m_sites.m_services.pointer.location()); };
    // XDND tells a drag's list only to the window under the pointer: what the window hears is
    // the drag pasteboard's content for this drag.
    m_panel.onFileDrag = [this](Point p, const std::vector<std::string>& items) { fileDragHeard(p, items); };
    m_panel.onFileDragLeft = [this] { fileDragLeft(); };
    if (DragProxies* proxies = m_sites.m_services.dragProxies) m_dragProxy = proxies->make();
    if (!m_dragProxy) return;
    m_dragProxy->onDragOver = [this](PixelPoint p, const std::vector<std::string>& items) {
        const double ratio = m_sites.m_services.panel.ratio > 0 ? m_sites.m_services.panel.ratio : 1.0;
        fileDragHeard({p.x / ratio, p.y / ratio}, items);
    };
    m_dragProxy->onDragLeave = [this] { fileDragLeft(); };
}

void QtNotchSite::fileDragHeard(Point p, const std::vector<std::string>& items) {
    m_sites.m_dragPort.heard(items);
    fileDragMovedTo(p);
}

void QtNotchSite::fileDragLeft() {
    // Off the window the drag goes on over the desktop: the pointer's moves follow it, and the
    // offer stands while the pointer stays in the keep area.
    if (m_adaptor.dropIsOffering()) fileDragMovedTo(m_sites.m_services.pointer.location());
}

void QtNotchSite::fileDragMovedTo(Point p) {
    m_controller.fileDragMoved(p, m_sites.m_dragPasteboard.currentFiles(), m_sites.lastPress());
    if (m_dragProxy && m_dragProxy->isShown()) placeDragProxy();
}

void QtNotchSite::dragBegan() {
    if (!m_dragProxy || !m_panel.isVisible()) return;
    const auto press = m_sites.lastPress();
    const Rect zone =
        FileDragRules::dragZone(m_adaptor.screenRect(m_adaptor.presentation()), m_adaptor.geometry().screenFrame.y);
    // A drag out of the zone itself (out of the notch, say) never offers; nothing to catch.
    if (!press || zone.contains(*press)) return;
    placeDragProxy();
}

void QtNotchSite::dragEnded() {
    if (m_dragProxy) m_dragProxy->hide();
}

void QtNotchSite::placeDragProxy() {
    const Rect zone =
        FileDragRules::dragZone(m_adaptor.screenRect(m_adaptor.presentation()), m_adaptor.geometry().screenFrame.y);
    const double ratio = m_sites.m_services.panel.ratio > 0 ? m_sites.m_services.panel.ratio : 1.0;
    const auto pixels = [ratio](double points) { return static_cast<int>(std::lround(points * ratio)); };
    const PixelRect area{pixels(zone.x), pixels(zone.y), pixels(zone.width), pixels(zone.height)};
    m_dragProxy->show(area, static_cast<std::uint32_t>(m_panel.winId()));
}

void QtNotchSite::bindFirstRun() {
    const QtNotchSites::Services& services = m_sites.m_services;
    if (services.makeFirstRunWindows) m_firstRunWindows = services.makeFirstRunWindows(m_panel);
    if (m_firstRunWindows) m_firstRunWindows->setSessionLocked(m_sites.m_sessionLocked);
    m_controller.firstRunWindows = m_firstRunWindows.get();
    m_adaptor.onFirstRun = [this](const FirstRunGuest& guest) {
        m_keyboardModel.onboarding = guest.keys;
        const auto& view = m_sites.m_services.firstRunView;
        m_model.setFirstRunView(guest.control && view ? view() : nullptr);
    };
}

void QtNotchSite::bindEditor() {
    NotchData& data = m_sites.m_services.data;
    m_adaptor.makeEditor = [this, &data]() -> QObject* {
        auto* editor = new LayoutEditorModel(data.layouts().layout(), [&data](const std::string& key) {
            const auto entry = data.entry(key);
            return entry ? entry->title : std::string();
        });
        editor->symbolFor = [&data](const std::string& key) {
            const auto entry = data.entry(key);
            return entry ? entry->icon : std::string();
        };
        editor->entryIDFor = [&data](const std::string& key) {
            const auto entry = data.entry(key);
            return entry ? entry->id : key;
        };
        editor->liveCards = [&data] { return data.store().vesks(); };
        editor->absentSources = [&data] {
            const auto absent = data.absentSources();
            return std::set<std::string>(absent.begin(), absent.end());
        };
        bindSetups(*editor);
        // The editor's views may outlive this notch when the run ends with the editor open: the
        // dock's field, losing focus as it goes, then reaches nothing.
        EditorContentPorts ports;
        const std::weak_ptr<char> life = m_life;
        ports.finishEditing = [this, life](bool commit) {
            if (!life.expired()) m_interactions.finishEditing(commit);
        };
        ports.setNeedsKeyboard = [this, life](bool needed) {
            if (!life.expired()) m_interactions.setNeedsKeyboard(needed);
        };
        ports.openSettings = [this, life](const std::string& sourceID) {
            if (!life.expired()) m_interactions.openSettings(sourceID);
        };
        if (m_view.makeEditorContent) editor->setContent(m_view.makeEditorContent(*editor, std::move(ports)));
        m_keyboardModel.editor = &editor->editor();
        m_keyboardModel.onEditorChange = [editor] { editor->changed(); };
        return editor;
    };
    m_adaptor.endEditor = [this, &data](QObject* object, bool commit) {
        m_keyboardModel.editor = nullptr;
        m_keyboardModel.onEditorChange = nullptr;
        auto* editor = qobject_cast<LayoutEditorModel*>(object);
        if (!editor) return;
        // Its parts let go of the data now: the deferred deletion may come after the data is gone.
        if (QObject* content = editor->content()) QMetaObject::invokeMethod(content, "release");
        if (commit) data.layouts().replace(editor->editor().draft);
        editor->deleteLater();
    };
}

void QtNotchSite::bindSetups(LayoutEditorModel& editor) {
    const QtNotchSites::Services& services = m_sites.m_services;
    if (!services.filePanels) return;
    SetupPanels panels({*services.filePanels,
                        [this, life = std::weak_ptr<char>(m_life)](bool aside) {
                            if (!life.expired()) m_controller.stepAside(aside);
                        },
                        services.holdActivation, services.alert});
    QPointer<LayoutEditorModel> model(&editor);
    editor.importSetup = [panels, model]() mutable {
        panels.importSetup([model]() -> LayoutEditor* { return model ? &model->editor() : nullptr; },
                           [model] {
                               if (model) model->changed();
                           });
    };
    editor.exportSetup = [panels, model]() mutable {
        if (model) panels.exportSetup(model->editor());
    };
}

QtNotchSite::~QtNotchSite() {
    m_sites.remove(*this);
    m_controller.close();
    // What the model ends from now on reaches no controller.
    m_model.dropEnd().afterEnd = [] {};
}

void QtNotchSite::setInteractions(const VeskInteractions& interactions) {
    m_interactions = interactions.forNotch(m_controller.notchInteractions());
    m_keyboard.interactions = m_interactions;
    m_view.setInteractions(m_interactions);
}

void QtNotchSite::install() { m_sites.add(*this); }

bool QtNotchSite::handleKey(const KeyEvent& event) {
    // A notch whose window stepped aside for a dialog leaves the dialog its keys: Escape there
    // closes the dialog, not the editor waiting behind it.
    if (m_sites.m_menuOpen || !m_panel.isVisible()) return false;
    return m_keyboard.handleKey(event);
}

std::unique_ptr<NotchSite> QtNotchSites::make(const ScreenInfo& screen) {
    return std::make_unique<QtNotchSite>(screen, *this);
}

void QtNotchSites::add(QtNotchSite& site) {
    if (std::find(m_installed.begin(), m_installed.end(), &site) == m_installed.end()) m_installed.push_back(&site);
}

void QtNotchSites::remove(QtNotchSite& site) { std::erase(m_installed, &site); }

void QtNotchSites::forEach(const std::function<void(NotchWindowController&)>& action) {
    // A reaction may close a notch; the list is copied so every notch still installed is reached.
    const auto sites = m_installed;
    for (auto* site : sites)
        if (std::find(m_installed.begin(), m_installed.end(), site) != m_installed.end()) action(site->controller());
}

void QtNotchSites::pointerMoved(Point p) {
    // A drag's moves come before the hover logic, which then sees the offer they made or ended.
    if (m_dragPasteboard.dragUnderway()) {
        const auto sites = m_installed;
        for (auto* site : sites)
            if (std::find(m_installed.begin(), m_installed.end(), site) != m_installed.end()) site->fileDragMovedTo(p);
    }
    forEach([p](NotchWindowController& controller) { controller.pointerMoved(p); });
}

void QtNotchSites::released(int button, Point) {
    if (button != 1) return;
    m_dragPasteboard.clearPress();
    const auto sites = m_installed;
    for (auto* site : sites) {
        if (std::find(m_installed.begin(), m_installed.end(), site) == m_installed.end()) continue;
        site->dragEnded();
        if (site->model().dropIsOffering()) site->model().fileDragEnded();
    }
}

void QtNotchSites::dragBegan() {
    // A drag begun before the press, or with the button up, carries nothing for the notch.
    if (!m_dragPasteboard.dragUnderway()) return;
    for (auto* site : m_installed) site->dragBegan();
}

bool QtNotchSites::onOwnWindow(Point p) const {
    const QPoint at(static_cast<int>(p.x), static_cast<int>(p.y));
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || window->flags().testFlag(Qt::WindowTransparentForInput)) continue;
        // A notch's window covers more than the notch; its own test says where it takes presses.
        if (qobject_cast<NotchPanel*>(window)) continue;
        if (window->geometry().contains(at)) return true;
    }
    return false;
}

void QtNotchSites::pressed(int button, Point p) {
    // Presses on the locked screen are the locker's: nothing of the notches hears of them.
    if (m_sessionLocked) return;
    if (button == 1) m_dragPasteboard.recordPress(p);
    // A press on a notch that takes it is the application's own; the window reports it.
    const bool onANotch = std::any_of(m_installed.begin(), m_installed.end(),
                                      [p](QtNotchSite* site) { return site->panel().takesPressAt(p); });
    if (onANotch || (button != 1 && button != 3)) return;
    // A press while one of the application's menus is open, or on another of its windows, is
    // not a click in another program.
    if (m_menuOpen || onOwnWindow(p)) return;
    forEach([](NotchWindowController& controller) {
        controller.firstRunStepAway();
        controller.pressedElsewhere();
    });
}

void QtNotchSites::pressedOn(QtNotchSite& pressed) {
    const auto sites = m_installed;
    for (auto* site : sites) {
        if (std::find(m_installed.begin(), m_installed.end(), site) == m_installed.end()) continue;
        site->controller().clicked(site == &pressed ? NotchWindowController::ClickTarget::thisPanel
                                                    : NotchWindowController::ClickTarget::otherNotch);
    }
}

void QtNotchSites::desktopChanged() {
    forEach([](NotchWindowController& controller) { controller.workspaceChanged(); });
}

void QtNotchSites::restacked() {
    const double now = m_services.clock.now();
    if (m_lastRaise && now - *m_lastRaise < kRaiseInterval) {
        // Restacks come in bursts: the last of them is answered once the interval is over.
        if (!m_raiseLater.isScheduled())
            m_raiseLater.schedule(Scheduler::clampDelay(*m_lastRaise + kRaiseInterval - now), [this] { raiseNow(); });
        return;
    }
    raiseNow();
}

void QtNotchSites::raiseNow() {
    m_lastRaise = m_services.clock.now();
    for (auto* site : m_installed) {
        if (!site->panel().isVisible()) continue;
        site->panel().riseAboveCoveringWindows();
        if (FirstRunWindows* windows = site->firstRunWindows()) windows->notchRaised();
    }
}

void QtNotchSites::windowsChanged() {
    for (auto* site : m_installed)
        if (FirstRunWindows* windows = site->firstRunWindows()) windows->desktopChanged();
}

void QtNotchSites::sessionLocked(bool locked) {
    m_sessionLocked = locked;
    for (auto* site : m_installed) {
        site->controller().setSessionLocked(locked);
        site->panel().setSessionLocked(locked);
        // The onboarding's scrim and caption, and its glow in the notch, go with the notch.
        if (FirstRunWindows* windows = site->firstRunWindows()) windows->setSessionLocked(locked);
    }
    if (!locked) forEach([](NotchWindowController& controller) { controller.refreshPointer(); });
}

void QtNotchSites::menuTracking(bool open) {
    m_menuOpen = open;
    for (auto* site : m_installed) site->panel().setMenuOpen(open);
    forEach([open](NotchWindowController& controller) { controller.menuTracking(open); });
}

void QtNotchSites::activationChanged(bool ours) {
    forEach([ours](NotchWindowController& controller) { controller.applicationActivated(ours); });
}

void QtNotchSites::windowFocused(QWindow* window) {
    if (!window) return;
    // Menus and tooltips lie above the notch; the settings window and dialogs are the person's.
    const Qt::WindowType type = window->type();
    const bool aboveNotch = type == Qt::Popup || type == Qt::ToolTip;
    const int level = aboveNotch ? NotchWindowController::kNotchLevel + 1 : 0;
    const auto sites = m_installed;
    for (auto* site : sites) {
        if (std::find(m_installed.begin(), m_installed.end(), site) == m_installed.end()) continue;
        site->controller().windowBecameKey(window == &site->panel(), level);
    }
}

void QtNotchSites::didWake() {
    forEach([](NotchWindowController& controller) { controller.didWake(); });
}

}  // namespace nimbril
