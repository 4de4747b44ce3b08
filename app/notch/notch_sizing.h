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

// Whether the shape takes its new size at once rather than with the resize motion: the
// onboarding's stage growing with its content within one beat (its width kept), so the foot of
// what it shows is never under the shape's edge. Shrinking, and every other change, moves.
bool resizesAtOnce(Presentation::Kind before, Size from, Presentation::Kind after, Size to);

}  // namespace nimbril
