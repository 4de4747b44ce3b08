#pragma once

#include "app/app/notch_desktop.h"

#include <QObject>

#include <memory>

class QQmlEngine;

namespace nimbril {

class DesktopFileReveal;
class EwmhFullscreenReader;
class PortalReduceMotionSetting;
class QtHintWindows;
class PasteTextReader;
class QtModifierKeys;
class QtPopUpMenu;
class QtPasteboard;
class RandrScreenReader;
class ReaderFullscreenSpaces;
class X11FocusKeeper;
class X11ScreenSource;
class X11WorkspaceWatch;
class XInputPointerWatch;
class XFixesDragSelectionWatch;
class XdndProxyWindows;
class XcbConnection;

// The X11 desktop of a run: the server's screens (read again whenever Qt hears of a change), the
// raw pointer, the drags, desktop switches and activations, focus hand-back, full-screen windows, hint
// windows and the QML engine of the notch views. Needs the Qt application on the xcb platform.
class X11NotchDesktop {
public:
    // None where Qt does not run on X11, or the server lacks what the notch needs (said in the log).
    // The views' pastes read other programs' texts through `pasteText`, which must outlive it.
    static std::unique_ptr<X11NotchDesktop> open(PasteTextReader& pasteText);
    ~X11NotchDesktop();
    X11NotchDesktop(const X11NotchDesktop&) = delete;
    X11NotchDesktop& operator=(const X11NotchDesktop&) = delete;

    NotchDesktop& desktop() { return *m_desktop; }

private:
    X11NotchDesktop() = default;

    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<RandrScreenReader> m_screenReader;
    std::unique_ptr<X11ScreenSource> m_screens;
    std::unique_ptr<XInputPointerWatch> m_pointer;
    std::unique_ptr<XFixesDragSelectionWatch> m_drags;
    std::unique_ptr<XdndProxyWindows> m_dragProxies;
    std::unique_ptr<X11WorkspaceWatch> m_workspace;
    std::unique_ptr<X11FocusKeeper> m_focus;
    std::unique_ptr<EwmhFullscreenReader> m_fullscreenReader;
    std::unique_ptr<ReaderFullscreenSpaces> m_fullscreen;
    std::unique_ptr<PortalReduceMotionSetting> m_reduceMotion;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QtHintWindows> m_hints;
    std::unique_ptr<QtPopUpMenu> m_menu;
    std::unique_ptr<QtPasteboard> m_pasteboard;
    std::unique_ptr<DesktopFileReveal> m_files;
    std::unique_ptr<QtModifierKeys> m_modifiers;
    // Screen changes reach the screens through this object; they stop when it goes.
    std::unique_ptr<QObject> m_screenChanges;
    std::unique_ptr<NotchDesktop> m_desktop;
};

}  // namespace nimbril
