#include "app/render/components/trend_arrow.h"

#include "app/design/notch_palette.h"
#include "app/design/tone.h"

namespace nimbril {

TrendArrowLook trendArrow(Trend trend, bool upIsGood) {
    const Rgba good = color(Tone::Positive);
    const Rgba bad = color(Tone::Critical);
    switch (trend) {
        case Trend::Up:
            return {"arrow.up.right", upIsGood ? good : bad};
        case Trend::Down:
            return {"arrow.down.right", upIsGood ? bad : good};
        case Trend::Flat:
            break;
    }
    return {"arrow.right", NotchPalette::primary};
}

}  // namespace nimbril
