#pragma once
// Drags anywhere on the desktop. X11 has no readable drag pasteboard, but every drag source takes
// the drag selection anew as its drag begins, so the owner changes count the drags.

#include "app/base/wired.h"

#include <cstdint>

namespace nimbril {

class DragSelectionWatch {
public:
    virtual ~DragSelectionWatch() = default;
    // Moves once for each drag that began since the watch started; catches up first with what
    // the server already said, so a drag's first message to one of our windows finds it moved.
    virtual std::int64_t changeCount() = 0;
    // A drag began somewhere on the desktop.
    Wired<void()> onDragBegin{"DragSelectionWatch::onDragBegin"};
};

}  // namespace nimbril
