#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// Paints a stage glyph's shape (ring, dashed ring, ring with a dot, or disc) centred in the
// item's square, as stageGlyph decides for the square's side. The disc's symbol is drawn on
// top by StageGlyph.qml.
class StageGlyphCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int veskState READ veskState WRITE setVeskState NOTIFY veskStateChanged)

public:
    explicit StageGlyphCanvas(QQuickItem* parent = nullptr);

    int veskState() const { return m_state; }
    void setVeskState(int state);

    void paint(QPainter* painter) override;

signals:
    void veskStateChanged();

private:
    int m_state = 0;
};

}  // namespace nimbril
