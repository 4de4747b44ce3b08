#pragma once

#include <QImage>
#include <QRectF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

#include <array>

class QQuickItemGrabResult;

namespace nimbril {

// A picture of a content for its way in or out of the notch, drawn as blurred as `blur` asks: 0
// sharp, 1 about eight points. The picture is the content alone drawn into an image of its own
// after the window's next frame: the window itself is never drawn again for it, so no frame the
// person sees shows the content in any state but its own. While `follows` is set, it is taken
// again after each one comes, one frame behind the content, and taken only as finely as the blur
// of that moment needs: a content well blurred is drawn small, which costs a fraction of drawing
// it whole. The blur is the picture drawn from smaller copies of itself, smoothly stretched, with
// the two copies nearest the asked blur blended; each copy is made the first time it is drawn.
// It draws only inside the notch's outline as its parent lays it out in this frame, so what lies
// in the corners of the outline's rectangle never shows (a clipping item cuts only to a
// rectangle). It takes no click, no key and no hover.
class BlurPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(bool follows READ follows WRITE setFollows NOTIFY followsChanged)
    // The notch's outline in the parent's coordinates: its rectangle and radii; an empty
    // rectangle draws the whole picture.
    Q_PROPERTY(QRectF outline READ outline WRITE setOutline NOTIFY outlineChanged)
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY outlineChanged)

public:
    explicit BlurPicture(QQuickItem* parent = nullptr);
    ~BlurPicture() override;

    // Asks for the picture of `item` as the window's next frame draws it, without the item's own
    // opacity, scale and position and without what lies over or around it; pictureChanged tells
    // when it came, and this item takes its size. False, with no picture to come, when the item
    // is not in a shown window or has no size. A picture already held stays until the new one
    // comes.
    Q_INVOKABLE bool take(QQuickItem* item);
    // Lets the picture and its copies go (the heap they held with them), and any still asked for.
    Q_INVOKABLE void clear();

    bool hasPicture() const { return !m_copies[m_taken].isNull(); }
    double blur() const { return m_blur; }
    void setBlur(double blur);
    bool follows() const { return m_follows; }
    void setFollows(bool follows);
    QRectF outline() const { return m_outline; }
    void setOutline(const QRectF& outline);
    double topRadius() const { return m_topRadius; }
    void setTopRadius(double radius);
    double bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(double radius);
    void paint(QPainter* painter) override;

    // How many times smaller than the picture each copy is, sharpest first.
    static constexpr std::array<double, 6> kShrinks{1, 1.5, 2.3, 3.5, 5.3, 8};

signals:
    void pictureChanged();
    void blurChanged();
    void followsChanged();
    void outlineChanged();

private:
    const QImage& copy(std::size_t index);
    void received(const QImage& picture, std::size_t shrink);
    bool ask(QQuickItem* item);
    // The sharper of the two copies the blur of now draws.
    std::size_t sharperCopy() const;

    // The copy the picture came as holds it; sharper ones are never made from it.
    std::array<QImage, kShrinks.size()> m_copies;
    std::size_t m_taken = 0;
    QSizeF m_size;
    QSharedPointer<QQuickItemGrabResult> m_asked;
    QSharedPointer<QQuickItemGrabResult> m_done;
    QPointer<QQuickItem> m_item;
    double m_blur = 0;
    bool m_follows = false;
    QRectF m_outline;
    double m_topRadius = 0;
    double m_bottomRadius = 0;
};

}  // namespace nimbril
