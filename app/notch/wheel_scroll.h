#pragma once

#include "app/notch/scroll_event.h"

class QWheelEvent;

namespace nimbril {

// A wheel event of the notch's window as the peek's swipe reads it: its phase (none for a wheel
// without phases, a plain mouse), whether it is the glide after the fingers lifted, its vertical
// distance in points (the pixel distance, else the wheel's turn in degrees) and whether the
// desktop inverts it.
ScrollEvent scrollEventFrom(const QWheelEvent& event);

}  // namespace nimbril
