#include "app/notch/presentation_rules.h"

namespace nimbril {

bool tucksAway(FullscreenBehavior behavior, bool hasPhysicalNotch) {
    switch (behavior) {
        case FullscreenBehavior::everywhere:
            return true;
        case FullscreenBehavior::withoutNotch:
            return !hasPhysicalNotch;
        case FullscreenBehavior::never:
            return false;
    }
    return false;
}

Presentation presentationFor(const PresentationInputs& inputs, const NotchContent* content) {
    using Kind = Presentation::Kind;
    if (inputs.firstRunHasStage) return Presentation::of(Kind::firstRun);
    if (inputs.editing) return Presentation::of(Kind::editing);
    if (inputs.isExpanded) return Presentation::of(Kind::expanded);
    if (inputs.isOverFullscreenApp && tucksAway(inputs.fullscreenBehavior, inputs.hasPhysicalNotch)) {
        return Presentation::of(Kind::tucked);
    }
    if (!content) return Presentation::of(Kind::hidden);
    const VeskStore& store = content->store();
    // A peek whose card is gone no longer counts.
    if (const auto& peek = store.peek(); peek && store.vesk(peek->veskID)) {
        std::optional<std::string> alongside;
        if (const auto& second = store.alongside(); second && store.vesk(second->veskID)) alongside = second->veskID;
        return Presentation::peek(peek->veskID, std::move(alongside));
    }
    const Arrangement arrangement = content->arrangement();
    if (!arrangement.left.empty() || !arrangement.right.empty()) return Presentation::of(Kind::compact);
    return Presentation::of(Kind::hidden);
}

}  // namespace nimbril
