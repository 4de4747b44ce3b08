#include "app/notch/open_panel/page_picture.h"

#include <QPainter>

#include "app/notch/window_picture.h"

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
    QImage picture = windowPictureOf(item);
    if (picture.isNull()) return false;
    m_picture = std::move(picture);
    setSize(m_picture.deviceIndependentSize());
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
