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
    // A picture that follows a content is taken one copy finer than the sharper copy the blur of
    // now draws, and every copy drawn is made from it by a smooth shrink: a content drawn small
    // looks coarser than one shrunk smoothly, and a frame drawn from a shrink that came straight
    // from the scene graph would look sharper than the next. Drawn a frame later, when the blur of
    // a content coming in has cleared a little more, it is still finer than what is drawn. One
    // taken once is taken whole.
    const std::size_t sharper = sharperCopy();
    const std::size_t shrink = m_follows && sharper > 0 ? sharper - 1 : 0;
    const QSizeF size(item->width(), item->height());
    const QSize pixels(std::max(1, int(std::ceil(size.width() * ratio / kShrinks[shrink]))),
                       std::max(1, int(std::ceil(size.height() * ratio / kShrinks[shrink]))));
    // Drawn by the scene graph into an image of its own after the window's next frame: the item
    // and what it holds as that frame shows them, nothing else, at the size asked.
    m_asked = item->grabToImage(pixels);
    if (!m_asked) return false;
    const QQuickItemGrabResult* asked = m_asked.data();
    connect(asked, &QQuickItemGrabResult::ready, this, [this, asked, shrink, size] {
        if (m_asked.data() != asked) return;
        const QImage picture = m_asked->image();
        // The grab is let go when the next one comes (or the picture goes), not in its own signal.
        m_done = std::move(m_asked);
        m_size = size;
        received(picture, shrink);
        if (m_follows && m_item) ask(m_item);
    });
    return true;
}

std::size_t BlurPicture::sharperCopy() const {
    const double level = m_blur * double(kShrinks.size() - 1);
    return std::min(std::size_t(level), kShrinks.size() - 1);
}

void BlurPicture::setFollows(bool follows) {
    if (follows == m_follows) return;
    m_follows = follows;
    if (follows && m_item && !m_asked && hasPicture()) ask(m_item);
    emit followsChanged();
}

void BlurPicture::received(const QImage& picture, std::size_t shrink) {
    if (picture.isNull()) return;
    const bool had = hasPicture();
    m_copies = {};
    m_taken = shrink;
    // Premultiplied, so the blend below is a plain sum.
    m_copies[shrink] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setSize(m_size);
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
    m_taken = 0;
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
    const QImage& taken = m_copies[m_taken];
    QImage& made = m_copies[index];
    if (made.isNull() && !taken.isNull() && index > m_taken) {
        const double shrink = kShrinks[index] / kShrinks[m_taken];
        const int width = std::max(1, int(std::lround(taken.width() / shrink)));
        const int height = std::max(1, int(std::lround(taken.height() / shrink)));
        made = taken.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return made;
}

void BlurPicture::paint(QPainter* painter) {
    if (!hasPicture()) return;
    const QRectF drawn(0, 0, width(), height());
    const double level = m_blur * double(kShrinks.size() - 1);
    auto lower = std::min(std::size_t(level), kShrinks.size() - 1);
    double between = level - double(lower);
    // A picture taken small is drawn only through a copy shrunk from it: where the blur has
    // cleared faster than pictures came, it is drawn one copy coarser than asked until the next.
    if (m_taken > 0 && lower <= m_taken) {
        lower = m_taken + 1;
        between = 0;
    }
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
