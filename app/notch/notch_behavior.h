#pragma once

namespace nimbril {

// How one notch answers the pointer; built by the shell from its settings and pushed into
// every notch by the coordinator.
struct NotchBehavior {
    bool expandOnHover = true;  // false: the closed notch opens on a click
    double hoverDelay = 0.09;   // seconds the pointer rests on the notch before it opens
    double collapseDelay = 0.25;
    bool haptics = true;  // no facility on X11; the setting is kept
    bool hideFromScreenRecording = false;

    friend bool operator==(const NotchBehavior&, const NotchBehavior&) = default;
};

}  // namespace nimbril
