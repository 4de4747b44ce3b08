#pragma once
// The display the run takes: Qt's platform, chosen before Qt's application is made.

#include "app/app/launch_arguments.h"
#include "app/platform/x11/xcb_connection.h"

#include <QApplication>

#include <memory>
#include <string>

namespace nimbril {

// Where the notch could go.
struct DisplayChoice {
    enum class Kind { found, none, unreachable };
    Kind kind = Kind::none;
    // The X display named, when one is.
    std::string display;
    // The connection that found the display answering, held until Qt has its own: an X server
    // no other program uses resets itself when its last client leaves, and drops the clients
    // that connect in that moment, Qt's among them.
    std::unique_ptr<XcbConnection> check;
};

// The notch is an X11 window: on an X display (XWayland included) Qt talks X11; without one, or
// with a display named that does not answer (a stale SSH session, Wayland without XWayland),
// the application still serves, on Qt's offscreen platform, with no notch. The display is
// opened here, since Qt would end the process on one it cannot open. A platform named on the
// command line is Qt's to choose.
DisplayChoice choosePlatform(const LaunchArguments& arguments);

// Qt's application on the platform chosen. A display that answered the check but not Qt (its
// server ended in between) leaves Qt on the offscreen platform, and the choice says it cannot
// be opened, as for a display that never answered; Qt's own warnings about it are not repeated.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, DisplayChoice& choice);

}  // namespace nimbril
