#include "app/notch/peek/peek_hero_widths.h"

#include <algorithm>
#include <cmath>

namespace nimbril::PeekHeroWidths {
namespace {

double usable(double points) { return std::isfinite(points) && points > 0 ? points : 0; }

}  // namespace

Widths share(double width, const Parts& parts) {
    const double lead = usable(parts.lead);
    const double trailing = usable(parts.trailing);
    const double trailingLeast = std::min(usable(parts.trailingLeast), trailing);
    const double buttons = usable(parts.buttons);
    int gaps = 0;
    for (double part : {lead, trailing, buttons})
        if (part > 0) ++gaps;

    double left = std::max(0.0, usable(width) - gaps * kSpacing);
    // What the parts served later cannot give up.
    const double fixedLead = parts.leadGivesWay ? 0 : lead;
    Widths out;
    out.buttons = std::min(buttons, std::max(0.0, left - fixedLead - trailingLeast));
    left -= out.buttons;
    if (parts.leadGivesWay) {
        out.lead = std::min(lead, std::max(0.0, left - trailingLeast));
    } else {
        out.lead = std::min(lead, left);
    }
    left = std::max(0.0, left - out.lead);
    // The trailing part and the text column share the rest evenly; the trailing part takes no
    // more than it wants, nor less than its sparkline.
    out.trailing = std::min(left, std::max(trailingLeast, std::min(trailing, left / 2)));
    out.column = std::max(0.0, left - out.trailing);
    return out;
}

}  // namespace nimbril::PeekHeroWidths
