#include "app/render/components/pixel_sprite_canvas.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/components/pixel_palette.h"

namespace nimbril {

PixelSpriteCanvas::PixelSpriteCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_tint(toQColor(NotchPalette::primary)), m_sprite(PixelArt::sprite({})) {
    setAntialiasing(true);
    setOpaquePainting(false);
    refit();
}

void PixelSpriteCanvas::setName(const QString& name) {
    if (name == m_name) return;
    m_name = name;
    m_sprite = PixelArt::sprite(name.toStdString());
    refit();
    emit nameChanged();
    update();
}

void PixelSpriteCanvas::setTint(const QColor& tint) {
    if (tint == m_tint) return;
    m_tint = tint;
    emit tintChanged();
    update();
}

double PixelSpriteCanvas::cell() const { return m_sprite.height() > 0 ? height() / m_sprite.height() : 0; }

void PixelSpriteCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height()) refit();
}

void PixelSpriteCanvas::refit() {
    setImplicitWidth(cell() * m_sprite.width());
    emit cellChanged();
}

void PixelSpriteCanvas::paint(QPainter* painter) {
    const double side = cell();
    if (side <= 0) return;
    const Rgba tint{m_tint.redF(), m_tint.greenF(), m_tint.blueF(), m_tint.alphaF()};
    // Centred in the item when it is wider than the sprite.
    const double left = (width() - side * m_sprite.width()) / 2;

    // One path per character, so squares of one colour join without seams.
    std::map<char, QPainterPath> paths;
    for (int r = 0; r < m_sprite.height(); ++r) {
        const std::string& row = m_sprite.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] == '.') continue;
            paths[row[c]].addRect(QRectF(left + double(c) * side, r * side, side, side));
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (auto& [pixel, path] : paths) {
        const auto color = pixelColor(pixel, tint);
        if (!color) continue;
        path.setFillRule(Qt::WindingFill);
        painter->fillPath(path.simplified(), toQColor(*color));
    }
}

}  // namespace nimbril
