#pragma once

#include "app/model/store/vesk.h"

namespace nimbril {

// How a gallery scene holds a card: received and changed at `now`, drawn loud for the four
// seconds after `now` when asked, marked stale when asked, nothing else set.
struct SceneCardMarks {
    bool loud = false;
    bool stale = false;
};

Vesk sceneCard(VeskPayload payload, const VeskSource& source, double now, SceneCardMarks marks = {});

}  // namespace nimbril
