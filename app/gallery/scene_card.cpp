#include "app/gallery/scene_card.h"

namespace nimbril {
Vesk sceneCard(VeskPayload payload, const VeskSource& source, double now, SceneCardMarks marks) {
    Vesk vesk;
    vesk.payload = std::move(payload);
    vesk.source = source;
    vesk.receivedAt = now;
    vesk.stateChangedAt = now;
    vesk.isStale = marks.stale;
    // A scene's loud card stays loud for a few seconds after the render time.
    constexpr double loudSeconds = 4;
    if (marks.loud) vesk.loudUntil = now + loudSeconds;
    return vesk;
}

}  // namespace nimbril
