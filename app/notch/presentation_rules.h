#pragma once

#include "app/notch/notch_content.h"
#include "app/notch/presentation.h"
#include "app/system/fullscreen_behavior.h"

namespace nimbril {

// What the presentation reads of one notch's own state.
struct PresentationInputs {
    bool firstRunHasStage = false;  // an onboarding plays here with its stage on screen
    bool editing = false;           // the layout editor is open here
    bool isExpanded = false;
    bool isOverFullscreenApp = false;
    FullscreenBehavior fullscreenBehavior = FullscreenBehavior::withoutNotch;
    bool hasPhysicalNotch = false;
};

// The first of, in this order: the onboarding's stage, the editor, the open panel, tucked away
// over a full-screen space as the behaviour says, a peek whose card the store still holds
// (with its alongside card only while that is held too), chips in either ear, else hidden.
// Stores nothing; the arrangement is computed only when no earlier rule decides. Without
// content nothing peeks and the ears are empty.
Presentation presentationFor(const PresentationInputs& inputs, const NotchContent* content);

// Whether the notch tucks away over a full-screen space on this screen.
bool tucksAway(FullscreenBehavior behavior, bool hasPhysicalNotch);

}  // namespace nimbril
