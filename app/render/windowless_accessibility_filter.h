#pragma once

class QAccessibleEvent;

namespace nimbril {

// Keeps the desktop's accessibility bridge from reading items that are in no window. An item leaves
// its window first when it is torn down, and Qt 6.4 then still reports it: an item unparented by a
// dying parent counts as shown again, and the bridge, with a screen reader listening, asks it its
// role while only its QQuickItem part is left, which calls a control's virtual that is gone and
// corrupts the item. An item in no window is nowhere a screen reader can reach, so nothing it
// would be told is lost.
class WindowlessAccessibilityFilter final {
public:
    // Once for the process, before the first view is made; events go on as before to what was
    // installed earlier, or else to the desktop's bridge. Main thread only.
    static void install();

    // Whether `event` is about something a screen reader can reach: anything but a Qt Quick item
    // in no window.
    static bool reachesTheDesktop(const QAccessibleEvent& event);
};

}  // namespace nimbril
