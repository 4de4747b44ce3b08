#include "app/notch/notch_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nimbril {
namespace {

// A radius that is not a number or negative draws a square corner.
double usable(double radius) { return std::isfinite(radius) && radius > 0 ? radius : 0; }

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

NotchShape NotchShape::fittedTo(double width, double height) const {
    const double t = std::min({usable(topRadius), height, width / 2});
    return {t, std::max(0.0, std::min({usable(bottomRadius), height - t, (width - 2 * t) / 2}))};
}

std::vector<NotchShape::Element> NotchShape::path(const Rect& r) const {
    using Kind = Element::Kind;
    if (!(r.width > 0) || !(r.height > 0)) return {};
    const NotchShape fitted = fittedTo(r.width, r.height);
    const double t = fitted.topRadius, b = fitted.bottomRadius;
    const double x0 = r.left(), x1 = r.right(), y0 = r.top(), y1 = r.bottom();
    return {
        {Kind::move, {x0, y0}, {}},
        {Kind::quad, {x0 + t, y0 + t}, {x0 + t, y0}},
        {Kind::line, {x0 + t, y1 - b}, {}},
        {Kind::quad, {x0 + t + b, y1}, {x0 + t, y1}},
        {Kind::line, {x1 - t - b, y1}, {}},
        {Kind::quad, {x1 - t, y1 - b}, {x1 - t, y1}},
        {Kind::line, {x1 - t, y0 + t}, {}},
        {Kind::quad, {x1, y0}, {x1 - t, y0}},
        {Kind::close, {}, {}},
    };
}

std::string NotchShape::svgPath(const Rect& r) const {
    std::string data;
    auto point = [&](Point p) { data += number(p.x) + ' ' + number(p.y); };
    for (const Element& element : path(r)) {
        if (!data.empty()) data += ' ';
        switch (element.kind) {
            case Element::Kind::move:
                data += "M ";
                point(element.to);
                break;
            case Element::Kind::line:
                data += "L ";
                point(element.to);
                break;
            case Element::Kind::quad:
                data += "Q ";
                point(element.control);
                data += ' ';
                point(element.to);
                break;
            case Element::Kind::close:
                data += 'Z';
                break;
        }
    }
    return data;
}

}  // namespace nimbril
