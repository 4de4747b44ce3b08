#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace nimbril {

// A still picture of a content for its way in or out of the notch, drawn as blurred as `blur`
// asks: 0 sharp, 1 about eight points. The blur is the picture drawn from smaller copies of
// itself, smoothly stretched, with the two copies nearest the asked blur blended; each copy is
// made the first time it is drawn. It takes no click, no key and no hover.
class BlurPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)

public:
    explicit BlurPicture(QQuickItem* parent = nullptr);

    // Takes the picture of `item` as its window would draw it now and sizes this item to it;
    // false, with no picture, when the item is not in a shown window or has no size.
    Q_INVOKABLE bool take(QQuickItem* item);

    bool hasPicture() const { return !m_copies[0].isNull(); }
    double blur() const { return m_blur; }
    void setBlur(double blur);
    void paint(QPainter* painter) override;

    // How many times smaller than the picture each copy is, sharpest first.
    static constexpr std::array<double, 6> kShrinks{1, 1.5, 2.3, 3.5, 5.3, 8};

signals:
    void pictureChanged();
    void blurChanged();

private:
    const QImage& copy(std::size_t index);

    std::array<QImage, kShrinks.size()> m_copies;
    double m_blur = 0;
};

}  // namespace nimbril
