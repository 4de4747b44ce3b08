#include "app/notch/presentation.h"

namespace nimbril {

std::string_view name(Presentation::Kind kind) {
    switch (kind) {
        case Presentation::Kind::peek:
            return "peek";
        case Presentation::Kind::hidden:
            return "hidden";
        case Presentation::Kind::tucked:
            return "tucked";
        case Presentation::Kind::compact:
            return "compact";
        case Presentation::Kind::expanded:
            return "expanded";
        case Presentation::Kind::editing:
            return "editing";
        case Presentation::Kind::firstRun:
            return "firstRun";
    }
    return "hidden";
}

}  // namespace nimbril
