#include "app/notch/open_panel/page_picture.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace nimbril {

PagePicture::PagePicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    setActiveFocusOnTab(false);
    setEnabled(false);
}

bool PagePicture::take(QQuickItem* item) {
    clear();
    QQuickWindow* shown = item ? item->window() : nullptr;
    if (!shown || !item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    const QImage whole = shown->grabWindow();
    if (whole.isNull()) return false;
    const double ratio = whole.devicePixelRatio() > 0 ? whole.devicePixelRatio() : 1.0;
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect cut = QRect(QPoint(int(std::floor(inScene.left() * ratio)), int(std::floor(inScene.top() * ratio))),
                            QPoint(int(std::ceil(inScene.right() * ratio)) - 1, int(std::ceil(inScene.bottom() * ratio)) - 1))
                          .intersected(QRect(QPoint(0, 0), whole.size()));
    if (cut.isEmpty()) return false;
    m_picture = whole.copy(cut);
    m_picture.setDevicePixelRatio(ratio);
    setSize(QSizeF(cut.width() / ratio, cut.height() / ratio));
    update();
    emit pictureChanged();
    return true;
}

void PagePicture::clear() {
    if (m_picture.isNull()) return;
    m_picture = QImage();
    update();
    emit pictureChanged();
}

void PagePicture::paint(QPainter* painter) {
    if (m_picture.isNull()) return;
    painter->drawImage(QRectF(0, 0, width(), height()), m_picture);
}

}  // namespace nimbril
