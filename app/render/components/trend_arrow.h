#pragma once

#include <string_view>

#include "app/design/rgba.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// The small arrow beside a stat's value: its direction, coloured by whether that direction is
// good news. Flat is neither and takes the primary text colour.
struct TrendArrowLook {
    std::string_view symbol;
    Rgba color;

    friend bool operator==(const TrendArrowLook&, const TrendArrowLook&) = default;
};

TrendArrowLook trendArrow(Trend trend, bool upIsGood);

}  // namespace nimbril
