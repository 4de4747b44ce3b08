#pragma once
// Makes a Qt Quick window a notch-style overlay on X11: no frame, above every window, placed by
// us rather than a window manager (override-redirect), no shadow, clear where nothing is drawn.

#include "app/platform/x11/pixel_geometry.h"

class QQuickWindow;
class QWindow;

namespace nimbril {

// Before the window is shown. `frame` is in root coordinates.
void makeOverlayWindow(QQuickWindow& window, const PixelRect& frame, bool acceptsFocus);

// Whether the window may take the keyboard; refused by default so clicks never take typing away.
void setOverlayAcceptsFocus(QWindow& window, bool acceptsFocus);

// Shows the window above every other, except a screen locker or anything else another program
// placed over a whole screen: it goes just below that before it is mapped.
void showOverlayWindow(QWindow& window);

// Places the window at `frame` in root coordinates, exactly, whatever the screen's scale.
void placeOverlayWindow(QWindow& window, const PixelRect& frame);

}  // namespace nimbril
