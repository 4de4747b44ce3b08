#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

class ArtworkCache;

// A cover image from the artwork cache, filling the item (cropped to keep its proportions),
// smoothly scaled and clipped to rounded corners. Draws nothing until the cache has the
// image, and draws again when the cache reports it loaded. The image is asked for on the main
// thread when the address is set or a download lands; painting, which the renderer may do on
// a thread of its own, only draws the image already held.
class ArtworkImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit ArtworkImage(QQuickItem* parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    void paint(QPainter* painter) override;

signals:
    void urlChanged();
    void cornerRadiusChanged();

private:
    void lookUp();

    QString m_url;
    QImage m_image;
    double m_cornerRadius = 0;
    QPointer<ArtworkCache> m_cache;
};

}  // namespace nimbril
