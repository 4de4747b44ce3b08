#pragma once
// Qt's own connection to the X server, for requests that must name Qt's windows.

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace nimbril {

// None when the application does not run on X11.
inline xcb_connection_t* qtXcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace nimbril
