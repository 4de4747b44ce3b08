#include "app/notch/blur_picture.h"

#include <QPainter>
#include <QTransform>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "app/notch/notch_painter_path.h"

namespace nimbril {

BlurPicture::BlurPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    setActiveFocusOnTab(false);
    setEnabled(false);
    // Where the outline falls on the picture moves with the picture itself.
    connect(this, &QQuickItem::xChanged, this, [this] { update(); });
    connect(this, &QQuickItem::yChanged, this, [this] { update(); });
    connect(this, &QQuickItem::scaleChanged, this, [this] { update(); });
}

BlurPicture::~BlurPicture() = default;

bool BlurPicture::take(QQuickItem* item) {
    m_asked.reset();
    m_item = item;
    return ask(item);
}

bool BlurPicture::ask(QQuickItem* item) {
    QQuickWindow* shown = item ? item->window() : nullptr;
    if (!shown || !shown->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    const double ratio = shown->effectiveDevicePixelRatio() > 0 ? shown->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(std::max(1, int(std::ceil(item->width() * ratio))),
                       std::max(1, int(std::ceil(item->height() * ratio))));
    // Drawn by the scene graph into an image of its own after the window's next frame: the item
    // and what it holds as that frame shows them, nothing else.
    m_asked = item->grabToImage(pixels);
    if (!m_asked) return false;
    const QQuickItemGrabResult* asked = m_asked.data();
    connect(asked, &QQuickItemGrabResult::ready, this, [this, asked, ratio] {
        if (m_asked.data() != asked) return;
        const QImage picture = m_asked->image();
        // The grab is let go when the next one comes (or the picture goes), not in its own signal.
        m_done = std::move(m_asked);
        received(picture, ratio);
        if (m_follows && m_item) ask(m_item);
    });
    return true;
}

void BlurPicture::setFollows(bool follows) {
    if (follows == m_follows) return;
    m_follows = follows;
    if (follows && m_item && !m_asked && hasPicture()) ask(m_item);
    emit followsChanged();
}

void BlurPicture::received(const QImage& picture, double ratio) {
    if (picture.isNull()) return;
    const bool had = hasPicture();
    m_copies = {};
    // Premultiplied, so the blend below is a plain sum.
    m_copies[0] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_copies[0].setDevicePixelRatio(ratio);
    setSize(m_copies[0].deviceIndependentSize());
    update();
    if (!had) emit pictureChanged();
}

void BlurPicture::clear() {
    m_asked.reset();
    m_done.reset();
    m_item = nullptr;
    m_follows = false;
    if (!hasPicture()) return;
    m_copies = {};
    update();
    emit pictureChanged();
}

void BlurPicture::setBlur(double blur) {
    blur = std::clamp(blur, 0.0, 1.0);
    if (blur == m_blur) return;
    m_blur = blur;
    update();
    emit blurChanged();
}

void BlurPicture::setOutline(const QRectF& outline) {
    if (outline == m_outline) return;
    m_outline = outline;
    update();
    emit outlineChanged();
}

void BlurPicture::setTopRadius(double radius) {
    if (radius == m_topRadius) return;
    m_topRadius = radius;
    update();
    emit outlineChanged();
}

void BlurPicture::setBottomRadius(double radius) {
    if (radius == m_bottomRadius) return;
    m_bottomRadius = radius;
    update();
    emit outlineChanged();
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
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_outline.isEmpty() && scale() > 0) {
        // The parent's coordinates in this item's own: the item is scaled about its middle.
        const QPointF middle(width() / 2, height() / 2);
        const QTransform toOwn = QTransform::fromTranslate(-x() - middle.x(), -y() - middle.y()) *
                                 QTransform::fromScale(1 / scale(), 1 / scale()) *
                                 QTransform::fromTranslate(middle.x(), middle.y());
        painter->setClipPath(toOwn.map(notchPainterPath({m_topRadius, m_bottomRadius}, m_outline)));
    }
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
