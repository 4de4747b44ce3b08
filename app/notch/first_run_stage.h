#pragma once

#include "app/notch/notch_geometry.h"

namespace nimbril {

// What a notch reads of the onboarding while it plays there.
class FirstRunStage {
public:
    virtual ~FirstRunStage() = default;
    // The onboarding's stage (ears, scrim, caption) is on screen; false while it has stepped
    // away or has reached its last beat.
    virtual bool hasStage() const = 0;
    // The size of the notch shape its current beat asks for on this screen.
    virtual Size size(const NotchGeometry& geometry) const = 0;
    // The widest shape any of its beats asks for on this screen: the notch window grows to hold
    // it while the onboarding plays.
    virtual double widestWidth(const NotchGeometry& geometry) const = 0;
};

}  // namespace nimbril
