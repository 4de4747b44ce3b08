#include "app/notch/blur_picture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/notch/window_picture.h"

namespace nimbril {

BlurPicture::BlurPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    setActiveFocusOnTab(false);
    setEnabled(false);
}

bool BlurPicture::take(QQuickItem* item) {
    QImage picture = windowPictureOf(item);
    if (picture.isNull()) return false;
    m_copies = {};
    // Premultiplied, so the blend below is a plain sum.
    m_copies[0] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setSize(m_copies[0].deviceIndependentSize());
    update();
    emit pictureChanged();
    return true;
}

void BlurPicture::setBlur(double blur) {
    blur = std::clamp(blur, 0.0, 1.0);
    if (blur == m_blur) return;
    m_blur = blur;
    update();
    emit blurChanged();
}

const QImage& BlurPicture::copy(std::size_t index) {
    QImage& made = m_copies[index];
    if (made.isNull() && !m_copies[0].isNull()) {
        const QImage& whole = m_copies[0];
        const int width = std::max(1, int(std::lround(whole.width() / kShrinks[index])));
        const int height = std::max(1, int(std::lround(whole.height() / kShrinks[index])));
        made = whole.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return made;
}

void BlurPicture::paint(QPainter* painter) {
    if (!hasPicture()) return;
    const QRectF drawn(0, 0, width(), height());
    const double level = m_blur * double(kShrinks.size() - 1);
    const auto lower = std::min(std::size_t(level), kShrinks.size() - 1);
    const double between = level - double(lower);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(1 - between);
    painter->drawImage(drawn, copy(lower));
    if (between > 0 && lower + 1 < kShrinks.size()) {
        // Added to what is drawn: the two copies blend in proportion, transparent parts included.
        painter->setCompositionMode(QPainter::CompositionMode_Plus);
        painter->setOpacity(between);
        painter->drawImage(drawn, copy(lower + 1));
    }
}

}  // namespace nimbril
