#include "app/notch/window_picture.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace nimbril {

QImage windowPictureOf(QQuickItem* item) {
    QQuickWindow* shown = item ? item->window() : nullptr;
    if (!shown || !item->isVisible() || item->width() <= 0 || item->height() <= 0) return {};
    const QImage whole = shown->grabWindow();
    if (whole.isNull()) return {};
    const double ratio = whole.devicePixelRatio() > 0 ? whole.devicePixelRatio() : 1.0;
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect cut = QRect(QPoint(int(std::floor(inScene.left() * ratio)), int(std::floor(inScene.top() * ratio))),
                            QPoint(int(std::ceil(inScene.right() * ratio)) - 1, int(std::ceil(inScene.bottom() * ratio)) - 1))
                          .intersected(QRect(QPoint(0, 0), whole.size()));
    if (cut.isEmpty()) return {};
    QImage picture = whole.copy(cut);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace nimbril
