#include "app/render/artwork_image.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app/render/artwork_cache.h"
#include "app/render/qml_module.h"

namespace nimbril {

ArtworkImage::ArtworkImage(QQuickItem* parent) : QQuickPaintedItem(parent), m_cache(&QmlModule::services().artwork) {
    setAntialiasing(true);
    if (m_cache) {
        connect(m_cache, &ArtworkCache::didLoad, this, [this](const QString& url) {
            if (url == m_url) lookUp();
        });
    }
}

void ArtworkImage::setUrl(const QString& url) {
    if (url == m_url) return;
    m_url = url;
    emit urlChanged();
    lookUp();
}

void ArtworkImage::lookUp() {
    m_image = m_cache && !m_url.isEmpty() ? m_cache->image(m_url) : QImage();
    update();
}

void ArtworkImage::setCornerRadius(double radius) {
    if (!std::isfinite(radius)) radius = 0;
    radius = std::max(0.0, radius);
    if (radius == m_cornerRadius) return;
    m_cornerRadius = radius;
    emit cornerRadiusChanged();
    update();
}

void ArtworkImage::paint(QPainter* painter) {
    const QImage image = m_image;
    if (image.isNull() || width() <= 0 || height() <= 0) return;
    // Fill the item, keeping the image's proportions: the longer side is cropped.
    const double scale = std::max(width() / image.width(), height() / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), m_cornerRadius, m_cornerRadius);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(target, image);
}

}  // namespace nimbril
