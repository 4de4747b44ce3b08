#pragma once

#include "app/layout/layout_enums.h"

#include <optional>

namespace nimbril {

// Where a source's cards go by default: an ear (or none), the ear rule and the panel size.
struct DefaultPlacement {
    std::optional<LayoutSide> ear;
    EarRule rule = EarRule::Always;
    PanelSize size = PanelSize::Row;

    friend bool operator==(const DefaultPlacement&, const DefaultPlacement&) = default;
};

}  // namespace nimbril
