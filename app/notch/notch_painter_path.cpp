#include "app/notch/notch_painter_path.h"

namespace nimbril {

QPainterPath notchPainterPath(const NotchShape& shape, const QRectF& rect) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    using Kind = NotchShape::Element::Kind;
    for (const auto& element : shape.path({rect.x(), rect.y(), rect.width(), rect.height()})) {
        switch (element.kind) {
            case Kind::move:
                path.moveTo(element.to.x, element.to.y);
                break;
            case Kind::line:
                path.lineTo(element.to.x, element.to.y);
                break;
            case Kind::quad:
                path.quadTo(element.control.x, element.control.y, element.to.x, element.to.y);
                break;
            case Kind::close:
                path.closeSubpath();
                break;
        }
    }
    return path;
}

}  // namespace nimbril
