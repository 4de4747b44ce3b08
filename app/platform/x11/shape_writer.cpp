#include "app/platform/x11/shape_writer.h"

namespace nimbril {

void ShapeWriter::setBounding(const PixelRegion& region) {
    if (m_bounding == region) return;
    m_bounding = region;
    m_surface.setBounding(region);
}

void ShapeWriter::setInput(const PixelRegion& region) {
    if (m_input == region) return;
    m_input = region;
    m_surface.setInput(region);
}

void ShapeWriter::forget() {
    m_bounding.reset();
    m_input.reset();
}

}  // namespace nimbril
