#pragma once

namespace nimbril {

// One scroll as the pointer backend reports it.
struct ScrollEvent {
    // `none` is a plain wheel click, which carries no gesture.
    enum class Phase { none, mayBegin, began, changed, ended, cancelled };

    Phase phase = Phase::none;
    bool momentum = false;  // the glide after the fingers have lifted
    double deltaY = 0;
    bool invertedFromDevice = false;
    // The scroll was aimed at another window of the application than this notch's panel.
    bool inOtherWindow = false;
};

}  // namespace nimbril
