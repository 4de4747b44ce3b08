#include "app/render/components/spoken_state.h"

namespace nimbril {

std::string_view spokenStateWord(VeskState state) {
    switch (state) {
        case VeskState::Idle:
            return "idle";
        case VeskState::Running:
            return "running";
        case VeskState::Attention:
            return "needs attention";
        case VeskState::Stalled:
            return "stalled";
        case VeskState::Success:
            return "finished";
        case VeskState::Failure:
            return "failed";
        case VeskState::Stale:
            return "out of date";
        case VeskState::Offline:
            return "offline";
        case VeskState::Empty:
            return "empty";
    }
    return "idle";
}

}  // namespace nimbril
