#include "app/notch/notch_sizing.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

Size NotchSizing::size(const Presentation& presentation) const {
    const double w = geometry.notchSize.width;
    const double n = geometry.notchSize.height;
    const double hiddenWidth = geometry.hasPhysicalNotch ? w + 12 : 64;
    const double compactWidth = w + ears.left + ears.right + 12;
    switch (presentation.kind) {
        case Presentation::Kind::hidden:
            return {hiddenWidth, n};
        case Presentation::Kind::tucked:
            return {std::max(hiddenWidth, compactWidth), 0};
        case Presentation::Kind::compact:
            return {compactWidth, n};
        case Presentation::Kind::expanded:
            return geometry.expandedSize(expandedContentHeight);
        case Presentation::Kind::editing: {
            const double content =
                std::isnan(editorContentHeight)
                    ? kMinEditorContentHeight
                    : std::clamp(editorContentHeight, kMinEditorContentHeight, kMaxEditorContentHeight);
            return {std::max(w + 400, 620.0), geometry.bandHeight() + content};
        }
        case Presentation::Kind::firstRun:
            return firstRunSize ? *firstRunSize : Size{w + 164, n};
        case Presentation::Kind::peek:
            return {geometry.peekWidth(), n + 84 + (presentation.alongside ? 36 : 0)};
    }
    return {hiddenWidth, n};
}

Rect NotchSizing::screenRect(const Presentation& presentation) const {
    const Size shape = size(presentation);
    const double dx = presentation.kind == Presentation::Kind::compact && geometry.hasPhysicalNotch
                          ? (ears.right - ears.left) / 2
                          : 0;
    return {geometry.screenFrame.midX() - shape.width / 2 + dx, geometry.screenFrame.top(), shape.width, shape.height};
}

bool resizesAtOnce(Presentation::Kind before, Size from, Presentation::Kind after, Size to) {
    using Kind = Presentation::Kind;
    return before == Kind::firstRun && after == Kind::firstRun && from.width == to.width && to.height > from.height;
}

}  // namespace nimbril
