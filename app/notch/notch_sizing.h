#pragma once

#include "app/notch/ear_widths.h"
#include "app/notch/notch_geometry.h"
#include "app/notch/presentation.h"

#include <optional>

namespace nimbril {

// The visible notch shape in each presentation: its size, and where it lies on the screen,
// centred and hanging from the top edge (y-down).
struct NotchSizing {
    NotchGeometry geometry;
    EarWidths ears;  // as drawn
    double expandedContentHeight = 120;
    double editorContentHeight = 480;
    // What the onboarding's current beat asks for; none when no onboarding plays here.
    std::optional<Size> firstRunSize;

    static constexpr double kMinEditorContentHeight = 200;
    static constexpr double kMaxEditorContentHeight = 720;

    Size size(const Presentation& presentation) const;
    // Compact ears of different widths beside a camera housing shift the shape so the housing
    // stays centred between them.
    Rect screenRect(const Presentation& presentation) const;
};

}  // namespace nimbril
