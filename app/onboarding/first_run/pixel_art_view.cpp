#include "app/onboarding/first_run/pixel_art_view.h"

#include "app/design/qt_colors.h"
#include "app/onboarding/first_run/first_run_art.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

namespace nimbril {

PixelArtView::PixelArtView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(false);
}

void PixelArtView::setSprite(const QString& sprite) {
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    refit();
    emit spriteChanged();
    update();
}

void PixelArtView::setCell(double cell) {
    // A cell from outside is a size: nothing drawn for what is not one.
    const double checked = std::isfinite(cell) ? std::clamp(cell, 0.0, 1000.0) : 0.0;
    if (checked == m_cell) return;
    m_cell = checked;
    refit();
    emit cellChanged();
    update();
}

void PixelArtView::setSpots(const QColor& spots) {
    if (spots == m_spots) return;
    m_spots = spots;
    emit spotsChanged();
    update();
}

void PixelArtView::refit() {
    const auto& rows = FirstRunArt::sprite(m_sprite.toStdString());
    std::size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    setImplicitWidth(double(widest) * m_cell);
    setImplicitHeight(double(rows.size()) * m_cell);
}

void PixelArtView::paint(QPainter* painter) {
    const auto& rows = FirstRunArt::sprite(m_sprite.toStdString());
    const FirstRunArt::Palette palette =
        m_spots.isValid()
            ? FirstRunArt::eggPalette(Rgba{m_spots.redF(), m_spots.greenF(), m_spots.blueF(), m_spots.alphaF()})
            : FirstRunArt::palette();
    // One path per character, so squares of one colour join without seams.
    std::map<char, QPainterPath> paths;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != '.')
                paths[rows[r][c]].addRect(QRectF(double(c) * m_cell, double(r) * m_cell, m_cell, m_cell));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (auto& [pixel, path] : paths) {
        const auto colour = palette.find(pixel);
        if (colour == palette.end()) continue;
        path.setFillRule(Qt::WindingFill);
        painter->fillPath(path.simplified(), toQColor(colour->second));
    }
}

}  // namespace nimbril
