#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// A still picture of a page as it was last drawn, for the page's way out: it takes no click, no
// key and no hover, and nothing that changes after the picture was taken reaches it, so a leaving
// page never answers what the next page is asked. The picture is cut from a drawing of the whole
// window, since the software renderer would grab the page's own layer only when it is gone.
class PagePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)

public:
    explicit PagePicture(QQuickItem* parent = nullptr);

    // Takes the picture of `item` as the window shows it now and sizes this item to it; false,
    // with no picture, when the item is not in a shown window or has no size.
    Q_INVOKABLE bool take(QQuickItem* item);
    // Lets the picture go.
    Q_INVOKABLE void clear();

    bool hasPicture() const { return !m_picture.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void pictureChanged();

private:
    QImage m_picture;
};

}  // namespace nimbril
