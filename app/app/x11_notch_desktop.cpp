#include "app/app/x11_notch_desktop.h"

#include "app/notch/qt_hint_windows.h"
#include "app/notch/reader_fullscreen_spaces.h"
#include "app/platform/accessibility/portal_reduce_motion_setting.h"
#include "app/platform/destinations/desktop_file_reveal.h"
#include "app/platform/keyboard/qt_modifier_keys.h"
#include "app/platform/log.h"
#include "app/platform/menus/qt_pop_up_menu.h"
#include "app/platform/pasteboard/qt_pasteboard.h"
#include "app/platform/x11/ewmh_fullscreen_reader.h"
#include "app/platform/x11/qt_screen_changes.h"
#include "app/platform/x11/randr_screen_reader.h"
#include "app/platform/x11/x11_focus_keeper.h"
#include "app/platform/x11/x11_screen_source.h"
#include "app/platform/x11/x11_workspace_watch.h"
#include "app/platform/x11/xdnd_proxy_window.h"
#include "app/platform/x11/xfixes_drag_selection_watch.h"
#include "app/platform/x11/xcb_connection.h"
#include "app/platform/x11/xinput_pointer_watch.h"
#include "app/render/qml_module.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.notch";

std::unique_ptr<XcbConnection> connect(std::string_view purpose) {
    auto opened = XcbConnection::open();
    if (opened.ok()) return std::move(opened).value();
    logWarning(kLogCategory, "No notch: " + std::string(purpose) + ": " + opened.error().description());
    return nullptr;
}

double desktopRatio() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary && primary->devicePixelRatio() > 0 ? primary->devicePixelRatio() : 1.0;
}

// The notch's views draw with Qt Quick's software renderer, as the renders do: they draw nothing
// it lacks (no shaders, no custom scene-graph nodes), and it spares loading a GL driver with its
// shader compiler and a render thread per window, which on the software GL of many desktops is
// about half the resident memory. A renderer the person names in the environment still rules.
void drawInSoftware() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace

std::unique_ptr<X11NotchDesktop> X11NotchDesktop::open(PasteTextReader& pasteText) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        logInfo(kLogCategory, "No notch: the display is not an X11 display");
        return nullptr;
    }
    // Before any window of the views exists: the choice holds for the windows made after it.
    drawInSoftware();
    std::unique_ptr<X11NotchDesktop> made(new X11NotchDesktop());
    X11NotchDesktop& d = *made;
    d.m_connection = connect("the X server");
    auto pointerConnection = connect("the pointer");
    auto workspaceConnection = connect("the desktop's hints");
    auto dragConnection = connect("the drags");
    if (!d.m_connection || !pointerConnection || !workspaceConnection || !dragConnection) return nullptr;
    auto pointer = XInputPointerWatch::start(std::move(pointerConnection));
    if (!pointer.ok()) {
        logWarning(kLogCategory, "No notch: " + pointer.error().description());
        return nullptr;
    }
    d.m_pointer = std::move(pointer).value();
    auto drags = XFixesDragSelectionWatch::start(std::move(dragConnection));
    if (!drags.ok()) {
        logWarning(kLogCategory, "No notch: " + drags.error().description());
        return nullptr;
    }
    d.m_drags = std::move(drags).value();
    d.m_dragProxies = std::make_unique<XdndProxyWindows>();
    const double ratio = desktopRatio();
    d.m_screenReader = std::make_unique<RandrScreenReader>(*d.m_connection);
    d.m_screens = std::make_unique<X11ScreenSource>(*d.m_screenReader, ratio);
    d.m_workspace = std::make_unique<X11WorkspaceWatch>(std::move(workspaceConnection));
    d.m_focus = std::make_unique<X11FocusKeeper>(*d.m_connection);
    d.m_fullscreenReader = std::make_unique<EwmhFullscreenReader>(*d.m_connection);
    d.m_fullscreen = std::make_unique<ReaderFullscreenSpaces>(*d.m_screenReader, *d.m_fullscreenReader);
    d.m_reduceMotion = std::make_unique<PortalReduceMotionSetting>();
    d.m_pasteboard = std::make_unique<QtPasteboard>(pasteText);
    QmlModule::start({.reduceMotion = *d.m_reduceMotion, .pasteboard = *d.m_pasteboard});
    d.m_engine = std::make_unique<QQmlEngine>();
    QmlModule::prepare(*d.m_engine);
    d.m_hints = std::make_unique<QtHintWindows>(*d.m_engine, QmlModule::fileUrl(QStringLiteral("HintLabel.qml")),
                                                d.m_reduceMotion.get(), ratio);
    d.m_menu = std::make_unique<QtPopUpMenu>();
    d.m_files = std::make_unique<DesktopFileReveal>();
    d.m_modifiers = std::make_unique<QtModifierKeys>();
    d.m_screenChanges = std::make_unique<QObject>();
    followQtScreenChanges(*d.m_screenChanges, [screens = d.m_screens.get()] { screens->refresh(); });
    d.m_desktop = std::make_unique<NotchDesktop>(NotchDesktop{.screens = *d.m_screens,
                                                              .pointer = *d.m_pointer,
                                                              .drags = *d.m_drags,
                                                              .dragProxies = *d.m_dragProxies,
                                                              .workspace = *d.m_workspace,
                                                              .focus = *d.m_focus,
                                                              .fullscreen = *d.m_fullscreen,
                                                              .hints = *d.m_hints,
                                                              .engine = *d.m_engine,
                                                              .menu = *d.m_menu,
                                                              .pasteboard = *d.m_pasteboard,
                                                              .pasteText = pasteText,
                                                              .files = *d.m_files,
                                                              .modifiers = *d.m_modifiers,
                                                              .ratio = ratio,
                                                              .reduceMotion = d.m_reduceMotion.get()});
    return made;
}

X11NotchDesktop::~X11NotchDesktop() = default;

}  // namespace nimbril
