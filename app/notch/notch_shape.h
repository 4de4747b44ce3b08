#pragma once

#include "app/platform/screens/screen_rect.h"

#include <string>
#include <vector>

namespace nimbril {

// The notch's outline: a band hanging from the top edge whose top corners flare outward and
// whose bottom corners are rounded. As wide as its rectangle along the top edge and two top
// radii narrower along its body. The views animate the two radii together and draw the path
// again at every step.
struct NotchShape {
    double topRadius = 0;
    double bottomRadius = 0;

    struct Element {
        enum class Kind { move, line, quad, close };
        Kind kind = Kind::close;
        Point to;       // not used by close
        Point control;  // quad only

        friend bool operator==(const Element&, const Element&) = default;
    };

    // The radii as drawn in a rectangle of this size: cut so the flares fit and the roundings
    // never overlap or turn negative; one not a number or negative draws a square corner.
    NotchShape fittedTo(double width, double height) const;
    // The outline inside `r` (y-down: r's top is its smallest y), with the radii fitted to it;
    // empty when r has no area.
    std::vector<Element> path(const Rect& r) const;
    // The same outline as SVG path data, as QML's PathSvg takes it; empty when there is none.
    std::string svgPath(const Rect& r) const;

    friend bool operator==(const NotchShape&, const NotchShape&) = default;
};

}  // namespace nimbril
