#pragma once

namespace nimbril {

// How the notch reacts to the pointer; durations in seconds.
struct NotchBehavior {
    bool expandOnHover = true;
    double hoverDelay = 0.09;
    double collapseDelay = 0.25;
    bool haptics = true;
    bool hideFromScreenRecording = false;

    friend bool operator==(const NotchBehavior&, const NotchBehavior&) = default;
};

}  // namespace nimbril
