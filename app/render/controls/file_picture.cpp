#include "app/render/controls/file_picture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>

#include <cmath>

#include "app/base/file_url.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/controls/file_icons.h"
#include "app/render/controls/file_thumbnails.h"
#include "app/render/qml_module.h"

namespace nimbril {

namespace {

std::filesystem::path pathOf(const QString& url) {
    const auto path = localPathOf(url.toStdString());
    return path ? *path : std::filesystem::path();
}

}  // namespace

FilePicture::FilePicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setMipmap(true);
}

void FilePicture::setUrl(const QString& url) {
    if (m_url == url) return;
    m_url = url;
    emit urlChanged();
    load();
}

void FilePicture::setSide(double side) {
    if (!std::isfinite(side) || side == m_side) return;
    m_side = side;
    emit sideChanged();
    load();
}

void FilePicture::setStaticRender(bool on) {
    if (m_static == on) return;
    m_static = on;
    emit sideChanged();
    load();
}

void FilePicture::load() {
    const int generation = ++m_generation;
    const std::filesystem::path path = pathOf(m_url);
    const QString icon = path.empty() ? QString() : fileIconPath(path, static_cast<int>(std::max(m_side, 1.0) * 2));
    m_icon = icon.isEmpty() ? QImage() : QImage(icon);
    if (path.empty()) {
        m_picture = {};
    } else if (m_static) {
        // Movies and PDFs are made only off the main thread: a static render shows their icon.
        const bool image = FileThumbnails::kindOf(path) == FileThumbnails::Kind::image;
        const auto picture = image ? QmlModule::thumbnails()->picture(path, m_side) : std::nullopt;
        m_picture = picture ? *picture : QImage();
    } else if (FileThumbnails::kindOf(path) != FileThumbnails::Kind::other) {
        QPointer<FilePicture> self(this);
        auto thumbnails = QmlModule::thumbnails();
        const double side = m_side;
        QThreadPool::globalInstance()->start([self, thumbnails, path, side, generation] {
            auto picture = thumbnails->picture(path, side);
            if (!picture) return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, image = std::move(*picture)] {
                    if (!self || self->m_generation != generation) return;
                    self->m_picture = image;
                    emit self->drawn();
                    self->update();
                },
                Qt::QueuedConnection);
        });
    }
    emit drawn();
    update();
}

void FilePicture::paint(QPainter* painter) {
    const QRectF box(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_picture.isNull()) {
        const double radius = std::min(width(), height()) * 0.2;
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter->save();
        painter->setClipPath(shape);
        // Cropped, not letterboxed: the picture's middle fills the square.
        const QSizeF picture = m_picture.size();
        const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        const QRectF source(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
                            shown);
        painter->drawImage(box, m_picture, source);
        painter->restore();
        painter->setPen(QPen(toQColor(NotchPalette::hairline), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        return;
    }
    if (!m_icon.isNull()) {
        const QSizeF fitted = QSizeF(m_icon.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter->drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_icon);
    }
}

}  // namespace nimbril
