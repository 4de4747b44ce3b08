#include "app/notch/presentation_shape.h"

namespace nimbril {
namespace {
constexpr NotchShape kClosed{6, 10};
constexpr NotchShape kOpen{14, 20};
}  // namespace

NotchShape shapeFor(const Presentation& presentation, bool firstRunWaking) {
    switch (presentation.kind) {
        case Presentation::Kind::hidden:
        case Presentation::Kind::tucked:
        case Presentation::Kind::compact:
            return kClosed;
        case Presentation::Kind::expanded:
        case Presentation::Kind::editing:
        case Presentation::Kind::peek:
            return kOpen;
        case Presentation::Kind::firstRun:
            return firstRunWaking ? kClosed : kOpen;
    }
    return kClosed;
}

}  // namespace nimbril
