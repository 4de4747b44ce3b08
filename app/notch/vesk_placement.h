#pragma once

#include <optional>
#include <variant>

#include "app/layout/layout_enums.h"

namespace nimbril {

// Where a card sits in the layout now: its ear (none when in no ear) and its panel form (none
// when the panel does not place it).
struct VeskPlacement {
    std::optional<LayoutSide> ear;
    std::optional<PanelSize> size;

    friend bool operator==(const VeskPlacement&, const VeskPlacement&) = default;
};

// A move or resize of one card that the person picks from its menu.
struct ArrangeAction {
    struct Pin {
        LayoutSide side;
        friend bool operator==(const Pin&, const Pin&) = default;
    };
    struct Size {
        PanelSize size;
        friend bool operator==(const Size&, const Size&) = default;
    };
    struct Unpin {
        friend bool operator==(const Unpin&, const Unpin&) = default;
    };
    struct RemoveFromPanel {
        friend bool operator==(const RemoveFromPanel&, const RemoveFromPanel&) = default;
    };

    std::variant<Pin, Size, Unpin, RemoveFromPanel> value;

    static ArrangeAction pin(LayoutSide side) { return {Pin{side}}; }
    static ArrangeAction size(PanelSize size) { return {Size{size}}; }
    static ArrangeAction unpin() { return {Unpin{}}; }
    static ArrangeAction removeFromPanel() { return {RemoveFromPanel{}}; }

    friend bool operator==(const ArrangeAction&, const ArrangeAction&) = default;
};

}  // namespace nimbril
