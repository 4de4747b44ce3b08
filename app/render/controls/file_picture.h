#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// The picture of a FileThumbnail: the file's own picture from the run's FileThumbnails (made on
// a worker thread; a static render makes it at once), cropped to a rounded square with corners a
// fifth of the side and a hairline outline; else the theme's icon for the file's type, fitted.
// A new address keeps the last picture until the next one is ready. Painted like ArtworkImage
// rather than through QML's Image, whose textures the software renderer of this Qt keeps past
// the end of the run.
class FilePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(bool staticRender READ staticRender WRITE setStaticRender NOTIFY sideChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY drawn)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY drawn)

public:
    explicit FilePicture(QQuickItem* parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    double side() const { return m_side; }
    void setSide(double side);
    bool staticRender() const { return m_static; }
    void setStaticRender(bool on);
    bool hasPicture() const { return !m_picture.isNull(); }
    bool hasIcon() const { return !m_icon.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void urlChanged();
    void sideChanged();
    void drawn();

private:
    void load();

    QString m_url;
    double m_side = 24;
    bool m_static = false;
    QImage m_picture;
    QImage m_icon;
    int m_generation = 0;
};

}  // namespace nimbril
