#pragma once

namespace nimbril {

// The running state of one scroll gesture over a peek; the zero value is the resting state.
struct PeekSwipe {
    double travelled = 0;  // signed, in points
    bool spent = false;    // this gesture has already dismissed a peek

    friend bool operator==(const PeekSwipe&, const PeekSwipe&) = default;
};

}  // namespace nimbril
