#pragma once

#include "app/design/motion.h"
#include "app/notch/ear_widths.h"
#include "app/notch/notch_geometry.h"
#include "app/notch/notch_shape.h"
#include "app/notch/presentation.h"

namespace nimbril {

// How the black shape is drawn for a presentation: small radii while closed, open radii for
// the panel, a peek, the editor and the onboarding past its first beat; in the ears beside a
// camera housing it moves sideways by half the difference of the ears, so each side reaches
// its own ear.
struct NotchOutline {
    double topRadius = 6;
    double bottomRadius = 10;
    double shift = 0;

    friend bool operator==(const NotchOutline&, const NotchOutline&) = default;
};

// `ears` are the drawn ear widths; `firstRunWaking` whether the onboarding is at its first beat.
NotchOutline notchOutline(Presentation::Kind kind, const NotchGeometry& geometry, const EarWidths& ears,
                          bool firstRunWaking);

// The animation of a change into `kind`: the reduced ease under Reduce Motion, else collapsing
// into hidden, tucked and the ears, expanding into the panel, the editor and the onboarding,
// and the peek's own spring between and into peeks.
const MotionToken& presentationMotion(Presentation::Kind kind, bool reduceMotion);

// How strongly the onboarding's glow shows around the shape: full at the first beat.
double firstRunGlowIntensity(bool firstRunWaking);

// Where the onboarding's glow around `shape` drawn in `outline` can be seen: its haze (28 pt
// out either side, 36 below) and the blur's soft edge beyond, within which the window must
// show. The shape's bottom corners round further by the same reach.
struct GlowReach {
    Rect rect;
    NotchShape shape;
};
GlowReach firstRunGlowReach(const Rect& outline, const NotchShape& shape);

// The notch window while the onboarding plays: wide enough for its widest stage with the glow's
// reach either side, never wider than the screen.
Rect firstRunWindowFrame(const NotchGeometry& geometry, double widestStage);

}  // namespace nimbril
