#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

class ArtworkCache;

// A cover image from the artwork cache, filling the item (cropped to keep its proportions),
// smoothly scaled and clipped to rounded corners. Draws nothing until the cache has the
// image, and draws again when the cache reports it loaded.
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
    QString m_url;
    double m_cornerRadius = 0;
    QPointer<ArtworkCache> m_cache;
};

}  // namespace nimbril
