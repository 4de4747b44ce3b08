#include "app/render/components/stage_glyph_canvas.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

#include "app/design/qt_colors.h"
#include "app/render/components/stage_glyph.h"
#include "app/render/components/vesk_state_qml.h"

namespace nimbril {

StageGlyphCanvas::StageGlyphCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(false);
}

void StageGlyphCanvas::setVeskState(int state) {
    if (state == m_state) return;
    m_state = state;
    emit veskStateChanged();
    update();
}

void StageGlyphCanvas::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    if (side <= 0) return;
    const auto state =
        m_state >= 0 && m_state < int(kAllVeskStates.size()) ? static_cast<VeskState>(m_state) : VeskState::Idle;
    const StageGlyphLook look = stageGlyph(state, side);
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    const QColor color = toQColor(look.color);
    painter->setRenderHint(QPainter::Antialiasing);

    if (look.shape == StageShape::Disc) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(square);
        return;
    }
    // A ring stroked inside the square: its centre line lies half a line width in.
    const double inset = look.lineWidth / 2;
    QPen pen(color, look.lineWidth);
    if (look.shape == StageShape::DashedRing) {
        pen.setCapStyle(Qt::FlatCap);
        const double dash = look.dash / look.lineWidth;  // Qt counts dashes in line widths
        pen.setDashPattern({dash, dash});
    }
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(square.adjusted(inset, inset, -inset, -inset));
    if (look.shape == StageShape::RunningRing) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(square.adjusted(look.dotInset, look.dotInset, -look.dotInset, -look.dotInset));
    }
}

}  // namespace nimbril
