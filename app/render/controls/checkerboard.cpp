#include "app/render/controls/checkerboard.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nimbril {

Checkerboard::Checkerboard(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &Checkerboard::cellChanged, this, [this] { update(); });
}

void Checkerboard::paint(QPainter* painter) {
    if (m_radius > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(shape);
    }
    painter->fillRect(QRectF(0, 0, width(), height()), QColor::fromRgbF(0.95f, 0.95f, 0.95f));
    // A cell under a tenth of a point would mean millions of squares for nothing visible.
    if (!(m_cell >= 0.1)) return;
    const QColor dark = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
    const int columns = static_cast<int>(std::min(std::ceil(width() / m_cell), 10000.0));
    const int rows = static_cast<int>(std::min(std::ceil(height() / m_cell), 10000.0));
    for (int r = 0; r < rows; ++r) {
        for (int c = r % 2; c < columns; c += 2) {
            painter->fillRect(QRectF(c * m_cell, r * m_cell, m_cell, m_cell), dark);
        }
    }
}

void Checkerboard::setCell(double cell) {
    if (!std::isfinite(cell) || cell == m_cell) return;
    m_cell = cell;
    emit cellChanged();
}

void Checkerboard::setRadius(double radius) {
    if (!std::isfinite(radius) || radius == m_radius) return;
    m_radius = radius;
    emit cellChanged();
}

}  // namespace nimbril
